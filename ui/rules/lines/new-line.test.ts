// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { CatalogueItem } from "../records/catalogue-item";
import type { VatCategoryOption } from "../taxes/vat-categories";
import { defaultVatCategory, lineFromCatalogue, newFreeLine, vatChoices } from "./new-line";

const normal: VatCategoryOption = { category: "NORMAL", rateBp: 2000, label: "Taux normal" };
const reduced: VatCategoryOption = { category: "REDUIT", rateBp: 550, label: "Taux réduit" };

describe("new lines", () => {
  it("starts a free line as one forfait with an empty label and price", () => {
    expect(newFreeLine("quote", [normal])).toEqual({
      catalogItemId: null,
      label: "",
      unit: "FORFAIT",
      qtyText: "1",
      priceText: "",
      vatCategory: "NORMAL",
    });
    expect(newFreeLine("invoice", null).nature).toBe("SERVICE");
  });

  it.each([
    ["NORMAL when offered", [reduced, normal], "NORMAL"],
    ["the first option otherwise", [reduced], "REDUIT"],
    ["NORMAL without options", [], "NORMAL"],
    ["NORMAL when the options could not be fetched", null, "NORMAL"],
  ] as const)("takes %s", (_, options, category) => {
    expect(defaultVatCategory(options)).toBe(category);
  });

  it("copies a catalogue item, as the service returns it, with its price as input text and its nature on invoices", () => {
    const item: CatalogueItem = {
      id: "i1",
      kind: "ARTICLE",
      label: "Robinet",
      reference: "ROB-1",
      unit: "PIECE",
      unitPriceCents: 4550,
      vatCategory: "REDUIT",
      purchasePriceCents: 2000,
      archived: false,
      hasMovements: true,
      onRequestLink: false,
      restockDays: 3,
      durationMinutes: null,
      stock: { physicalMilli: 4000, reservedMilli: 0, sellableMilli: 4000, state: "DISPONIBLE", missingMilli: null },
    };
    expect(lineFromCatalogue("quote", item)).toEqual({
      catalogItemId: "i1",
      label: "Robinet",
      unit: "PIECE",
      qtyText: "1",
      priceText: "45,50",
      vatCategory: "REDUIT",
    });
    expect(lineFromCatalogue("invoice", item).nature).toBe("BIEN");
    expect(lineFromCatalogue("invoice", { ...item, kind: "PRESTATION" }).nature).toBe("SERVICE");
  });
});

describe("vatChoices", () => {
  it("lists each option as its label and rate text", () => {
    expect(vatChoices([normal, reduced], "REDUIT")).toEqual([
      { category: "NORMAL", text: "Taux normal — 20 %" },
      { category: "REDUIT", text: "Taux réduit — 5,50 %" },
    ]);
  });

  it("adds an empty choice when the line's category is not offered", () => {
    expect(vatChoices([reduced], "NORMAL")[0]).toEqual({ category: null, text: "Taux à choisir" });
  });
});
