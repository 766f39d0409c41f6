// @vitest-environment node
import { describe, expect, it } from "vitest";
import { expectedOutcome, outcomeOf, readAmountVectors } from "../amounts/test-vectors";
import { type DepositMode, type DepositQuoteFigures, depositAmountCents } from "./deposit";
import { shareOfTotal } from "./share";

interface ShareVectors {
  shareOfTotal: { totalCents: number; bp: number }[];
  depositAmount: { mode: DepositMode; value: number | null; quote: DepositQuoteFigures }[];
}
const vectors = readAmountVectors<ShareVectors>("shares.json");

describe("shareOfTotal", () => {
  it.each(vectors.shareOfTotal)("$bp basis points of $totalCents cents", (vector) => {
    expect(outcomeOf(() => shareOfTotal(vector.totalCents, vector.bp))).toEqual(expectedOutcome(vector, "cents"));
  });
});

describe("depositAmountCents", () => {
  it.each(vectors.depositAmount)("$mode with value $value", (vector) => {
    expect(outcomeOf(() => depositAmountCents(vector.mode, vector.value, vector.quote))).toEqual(
      expectedOutcome(vector, "cents"),
    );
  });
});
