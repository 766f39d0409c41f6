// @vitest-environment node
import { describe, expect, it } from "vitest";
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

  it("copies a catalogue item with its price as input text and its nature on invoices", () => {
    const item = { id: "i1", label: "Robinet", unit: "PIECE", salePriceCents: 4550, vatCategory: "REDUIT" } as const;
    expect(lineFromCatalogue("quote", { ...item, kind: "ARTICLE" })).toEqual({
      catalogItemId: "i1",
      label: "Robinet",
      unit: "PIECE",
      qtyText: "1",
      priceText: "45,50",
      vatCategory: "REDUIT",
    });
    expect(lineFromCatalogue("invoice", { ...item, kind: "ARTICLE" }).nature).toBe("BIEN");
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
