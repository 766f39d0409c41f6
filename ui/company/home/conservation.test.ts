import { describe, expect, it } from "vitest";
import type { TradePack } from "../../rules/trade-packs/trade-packs";
import {
  type ConservationNotice,
  closingSentence,
  conservationCards,
  describeLine,
  type NoticeLine,
} from "./conservation";

/** The first item; the test fails when there is none. */
function firstOf<T>(list: readonly T[]): T {
  const [first] = list;
  if (first === undefined) throw new Error("nothing in the list");
  return first;
}

const line = (kind: NoticeLine["kind"], count: number | null, label = "Cuisine"): NoticeLine => ({
  kind,
  id: `${kind}-id`,
  label,
  count,
});

const notice = (lines: NoticeLine[], purgeOn = "2026-03-01"): ConservationNotice => ({ id: "n1", purgeOn, lines });

describe("the lines of files due for erasure", () => {
  it.each<{ pack: TradePack | null; line: NoticeLine; text: string }>([
    { pack: "CHANTIER", line: line("PHOTOS", 14), text: "14 photos du chantier « Cuisine »" },
    { pack: "INTERVENTION", line: line("PHOTOS", 1), text: "1 photo de l'intervention « Cuisine »" },
    { pack: "COMMANDE", line: line("VOCAUX", 2), text: "2 vocaux de la commande « Cuisine »" },
    { pack: "DOSSIER", line: line("VOCAUX", 1), text: "1 vocal du dossier « Cuisine »" },
    { pack: null, line: line("PHOTOS", 3), text: "3 photos de la mission « Cuisine »" },
    { pack: "CHANTIER", line: line("DOSSIER", null, "Aide"), text: "Les fichiers du dossier « Aide »" },
    { pack: "CHANTIER", line: line("DOCUMENT", null, "Contrat"), text: "Le document signé « Contrat »" },
  ])("$text", ({ pack, line, text }) => {
    expect(describeLine(line, pack).text).toBe(text);
  });
});

describe("the CONSERVATION card", () => {
  it.each<{ what: string; lines: NoticeLine[]; pack: TradePack | null; title: string; target: object }>([
    {
      what: "photos, feminine plural",
      lines: [line("PHOTOS", 14)],
      pack: "CHANTIER",
      title: "14 photos du chantier « Cuisine » seront effacées le 1er mars.",
      target: { screen: "mission", id: "PHOTOS-id" },
    },
    {
      what: "one photo, feminine singular",
      lines: [line("PHOTOS", 1)],
      pack: "INTERVENTION",
      title: "1 photo de l'intervention « Cuisine » sera effacée le 1er mars.",
      target: { screen: "mission", id: "PHOTOS-id" },
    },
    {
      what: "voice notes, masculine plural",
      lines: [line("VOCAUX", 3)],
      pack: null,
      title: "3 vocaux de la mission « Cuisine » seront effacés le 1er mars.",
      target: { screen: "mission", id: "VOCAUX-id" },
    },
    {
      what: "one voice note, masculine singular",
      lines: [line("VOCAUX", 1)],
      pack: "COMMANDE",
      title: "1 vocal de la commande « Cuisine » sera effacé le 1er mars.",
      target: { screen: "mission", id: "VOCAUX-id" },
    },
    {
      what: "a folder",
      lines: [line("DOSSIER", null, "Aide")],
      pack: "CHANTIER",
      title: "Les fichiers du dossier « Aide » seront effacés le 1er mars.",
      target: { screen: "dossier", id: "DOSSIER-id" },
    },
    {
      what: "a signed document opens the list",
      lines: [line("DOCUMENT", null, "Contrat")],
      pack: "CHANTIER",
      title: "Le document signé « Contrat » sera effacé le 1er mars.",
      target: { screen: "a-effacer" },
    },
    {
      what: "several lines",
      lines: [line("PHOTOS", 2), line("DOSSIER", null)],
      pack: "CHANTIER",
      title: "2 éléments anciens seront effacés le 1er mars.",
      target: { screen: "a-effacer" },
    },
  ])("$what", ({ lines, pack, title, target }) => {
    const card = firstOf(conservationCards([notice(lines)], pack));
    expect(card.title).toEqual([{ kind: "text", text: title }]);
    expect(card.text).toBe("Pour les garder, enregistrez-les sur votre ordinateur avant cette date.");
    expect(card.subjects).toEqual(["avis:n1"]);
    expect("target" in card.action && card.action.target).toEqual(target);
    expect(card.many?.title).toEqual([{ kind: "text", text: "Des fichiers anciens seront bientôt effacés." }]);
  });

  it("writes other dates without the year, and a notice without line gives no card", () => {
    const card = firstOf(conservationCards([notice([line("DOSSIER", null)], "2026-08-14"), notice([])], "CHANTIER"));
    expect(card.title[0]).toEqual({
      kind: "text",
      text: "Les fichiers du dossier « Cuisine » seront effacés le 14 août.",
    });
    expect(conservationCards([notice([])], "CHANTIER")).toEqual([]);
  });
});

describe("the closing sentence of the list", () => {
  it.each<{ pack: TradePack | null; lines: NoticeLine[]; sentence: string }>([
    {
      pack: "CHANTIER",
      lines: [line("DOSSIER", null)],
      sentence: "Pour les garder, enregistrez-les sur votre ordinateur avant cette date.",
    },
    {
      pack: "CHANTIER",
      lines: [line("PHOTOS", 2)],
      sentence:
        "Pour les garder, enregistrez-les sur votre ordinateur avant cette date, ou rouvrez le chantier concerné.",
    },
    {
      pack: "INTERVENTION",
      lines: [line("VOCAUX", 1)],
      sentence:
        "Pour les garder, enregistrez-les sur votre ordinateur avant cette date, ou rouvrez l'intervention concernée.",
    },
    {
      pack: null,
      lines: [line("DOCUMENT", null), line("PHOTOS", 1)],
      sentence:
        "Pour les garder, enregistrez-les sur votre ordinateur avant cette date, ou rouvrez la mission concernée.",
    },
  ])("$sentence", ({ pack, lines, sentence }) => {
    expect(closingSentence([notice(lines)], pack)).toBe(sentence);
  });
});
