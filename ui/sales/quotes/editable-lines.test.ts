// @vitest-environment node
import { describe, expect, it } from "vitest";
import { editableFromCatalogue, editableFromStored } from "./editable-lines";

const stored = (qtyMilli: number | null, unitPriceCents: number | null) => ({
  catalogItemId: null,
  label: "Pose",
  unit: "HEURE",
  qtyMilli,
  unitPriceCents,
  vatCategory: "NORMAL",
});

describe("lines made editable from a stored quote", () => {
  it.each([
    ["a whole quantity and whole euros", 2000, 9000, "2", "90"],
    ["decimals without trailing zeros, cents with a comma", 1500, 1490, "1,5", "14,90"],
    ["three decimals", 1234, 5, "1,234", "0,05"],
    ["thousands grouped by a space", 1_234_500, 100_000_000, "1 234,5", "1000000"],
    ["a null price gives an empty text", 1000, null, "1", ""],
  ])("%s", (_label, qtyMilli, price, qty, priceText) => {
    const line = editableFromStored(stored(qtyMilli, price), "k1");
    expect(line).toEqual({
      key: "k1",
      catalogItemId: null,
      label: "Pose",
      unit: "HEURE",
      qty,
      price: priceText,
      vatCategory: "NORMAL",
    });
  });

  it("a catalogue item gives its label, unit, sale price and category, quantity 1", () => {
    const line = editableFromCatalogue(
      { id: "i1", kind: "ARTICLE", label: "Plinthe chêne", unit: "METRE", unitPriceCents: 890, vatCategory: "REDUIT" },
      "k2",
    );
    expect(line).toEqual({
      key: "k2",
      catalogItemId: "i1",
      label: "Plinthe chêne",
      unit: "METRE",
      qty: "1",
      price: "8,90",
      vatCategory: "REDUIT",
    });
  });
});
