import { describe, expect, it } from "vitest";
import { owner } from "../session/profiles.fixture";
import { VIEW_TABLE, viewBack, viewTitle } from "./view-table";
import { type BackTarget, isViewName, VIEW_NAMES, type ViewRecord, view } from "./views";

function backName(target: BackTarget | null): string | null {
  if (target === null) return null;
  return typeof target === "string" ? target : target.name;
}

describe("view table", () => {
  it("holds the 77 views once each", () => {
    expect(VIEW_NAMES).toHaveLength(77);
    expect(new Set(VIEW_NAMES).size).toBe(77);
    expect(Object.keys(VIEW_TABLE).sort()).toEqual([...VIEW_NAMES].sort());
  });

  it.each<[ViewRecord, string | null]>([
    [view("mission", { id: "m1" }), "missions"],
    [view("terrain-mission", { me: owner, id: "m1" }), "terrain"],
    [view("declarations", { back: "accueil" }), "accueil"],
    [view("declarations", { back: "recues-reglage" }), "recues-reglage"],
    [view("document-signer", { base: "latest", fromFolder: { id: "f1" } }), "dossier"],
    [view("document-signer", { id: "d1", base: "latest" }), "document"],
    [view("document-signer", { base: "latest" }), "accueil"],
    // biome-ignore lint/suspicious/noThenProperty: the onboarding view names its follow-up "then"
    [view("parcours", { me: owner, only: "TAXES", then: "reglages" }), "reglages"],
    [view("parcours", { me: owner }), "accueil"],
    [view("reglages"), null],
    [view("accueil", { me: owner }), null],
  ])("the Retour of %j leads to %s", (record, expected) => {
    const target = viewBack(record);
    expect(backName(target)).toBe(expected);
    if (target !== null) expect(isViewName(backName(target))).toBe(true);
  });

  it("names mission views with the trade pack's words", () => {
    expect(viewTitle(view("missions"), { tradePack: "INTERVENTION", profile: owner })).toBe("Mes interventions");
    expect(viewTitle(view("mission", { id: "m" }), { tradePack: null, profile: owner })).toBe("Mission");
    expect(viewTitle(view("accueil", { me: owner }), { tradePack: null, profile: owner })).toBe("Bonjour Ana");
  });
});
