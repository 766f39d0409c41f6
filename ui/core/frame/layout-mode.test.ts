import { describe, expect, it } from "vitest";
import { owner as me } from "../session/profiles.fixture";
import { type LayoutMode, layoutMode } from "./layout-mode";
import type { RootLayout } from "./root-settings";
import { type ViewRecord, view } from "./views";

describe("layout mode", () => {
  it.each<[string, RootLayout, boolean, string | null, ViewRecord, LayoutMode]>([
    ["an owner on a wide desktop window", "desktop", true, "ADMIN", view("devis"), "shell"],
    [
      "a single onboarding step keeps the sidebar",
      "desktop",
      true,
      "ADMIN",
      view("parcours", { me, only: "TAXES" }),
      "shell",
    ],
    ["the full onboarding is an entry page", "desktop", true, "ADMIN", view("parcours", { me }), "entry"],
    ["sign-in is an entry page", "desktop", true, null, view("connexion"), "entry"],
    ["pairing is an entry page", "mobile", false, null, view("code-acces"), "entry"],
    ["the busy page is a column", "desktop", true, "ADMIN", view("chargement"), "column"],
    ["a narrow window drops the sidebar", "desktop", false, "ADMIN", view("devis"), "column"],
    ["the mobile layout never has it", "mobile", true, "ADMIN", view("devis"), "column"],
    ["a field user never has it", "desktop", true, "FIELD", view("terrain", { me, autoOpen: true }), "column"],
    ["nor an owner on a field view", "desktop", true, "ADMIN", view("terrain-mission", { me, id: "m" }), "column"],
    ["nor anyone without a profile", "desktop", true, null, view("accueil", { me }), "column"],
  ])("%s", (_label, layout, wide, role, record, expected) => {
    expect(layoutMode({ layout, wide, role, view: record })).toBe(expected);
  });
});
