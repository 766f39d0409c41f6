// @vitest-environment node
import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { MAX_QTY_MILLI } from "./bounds";
import { type ParsedQuantity, parseQuantity, quantityText, quantityWithUnit } from "./quantities";
import { readAmountVectors } from "./test-vectors";
import { UNITS, type Unit, unitAllowsDecimals } from "./units";

interface QuantityVectors {
  parseQuantity: ({ text: string; unit: Unit } & ParsedQuantity)[];
  quantityText: { qtyMilli: number; text: string }[];
  quantityWithUnit: { qtyMilli: number; unit: Unit; text: string }[];
}
const vectors = readAmountVectors<QuantityVectors>("quantities.json");

describe("parseQuantity", () => {
  it.each(vectors.parseQuantity)("reads '$text' in $unit", ({ text, unit, ...expected }) => {
    expect(parseQuantity(text, unit)).toEqual(expected);
  });

  it("reads back the text of every quantity within the bounds", () => {
    fc.assert(
      fc.property(fc.integer({ min: 0, max: MAX_QTY_MILLI }), fc.constantFrom(...UNITS), (qtyMilli, unit) => {
        const expected = unitAllowsDecimals(unit) || qtyMilli % 1000 === 0 ? { qtyMilli } : { error: "UNITE_ENTIERE" };
        expect(parseQuantity(quantityText(qtyMilli), unit)).toEqual(expected);
      }),
    );
  });

  it("counts PIECE and FORFAIT in whole units only", () => {
    expect(UNITS.filter((unit) => !unitAllowsDecimals(unit))).toEqual(["PIECE", "FORFAIT"]);
  });
});

describe("quantity texts", () => {
  it.each(vectors.quantityText)("quantityText($qtyMilli) is $text", ({ qtyMilli, text }) => {
    expect(quantityText(qtyMilli)).toBe(text);
  });
  it.each(vectors.quantityWithUnit)("quantityWithUnit($qtyMilli, $unit) is $text", ({ qtyMilli, unit, text }) => {
    expect(quantityWithUnit(qtyMilli, unit)).toBe(text);
  });
});
