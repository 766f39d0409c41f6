import { describe, expect, it } from "vitest";
import { examplePieceLists } from "./example-piece-lists";

describe("example piece lists", () => {
  it("offers the list of the organisation's trade pack", () => {
    expect(examplePieceLists("COMMANDE").map((list) => list.name)).toEqual(["Commande sur mesure"]);
    expect(examplePieceLists("DOSSIER")[0]?.items.map((piece) => piece.label)).toEqual([
      "Pièce d'identité",
      "Justificatif de domicile",
      "Mandat ou lettre de mission signé",
    ]);
  });

  it("offers the building-works and call-out lists, in that order, without a pack", () => {
    expect(examplePieceLists(null).map((list) => list.name)).toEqual([
      "Aide aux travaux de rénovation",
      "Intervention chez un particulier",
    ]);
  });

  it("gives instructions only where the list has one", () => {
    const [renovation] = examplePieceLists("CHANTIER");
    expect(renovation?.items.map((piece) => piece.instructions)).toEqual(["", "De moins de 3 mois.", "", ""]);
    expect(renovation?.items[1]).toMatchObject({
      accept: "LES_DEUX",
      checks: ["LISIBLE", "DATE_VISIBLE", "ADRESSE_VISIBLE"],
    });
    expect(renovation?.catalogItemIds).toEqual([]);
  });
});
