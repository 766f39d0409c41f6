// @vitest-environment node
import { describe, expect, it } from "vitest";
import { expectedOutcome, outcomeOf, readAmountVectors } from "../amounts/test-vectors";
import { lineTotalCents } from "./line-total";

interface LineVector {
  qtyMilli: number;
  unitPriceCents: number;
}
const vectors = readAmountVectors<{ lineTotal: LineVector[] }>("line-totals.json");

describe("lineTotalCents", () => {
  it.each(vectors.lineTotal)("$qtyMilli thousandths at $unitPriceCents cents", (vector) => {
    expect(outcomeOf(() => lineTotalCents(vector.qtyMilli, vector.unitPriceCents))).toEqual(
      expectedOutcome(vector, "lineTotalCents"),
    );
  });
});
