// @vitest-environment node
import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { MAX_DOCUMENT_TTC_CENTS, MAX_LINES, MAX_QTY_MILLI, MAX_UNIT_PRICE_CENTS } from "../amounts/bounds";
import { expectedOutcome, outcomeOf, readAmountVectors } from "../amounts/test-vectors";
import { documentTotals, type TotalsLine } from "./document-totals";

interface TotalsVector {
  name: string;
  chargesVat: boolean;
  lines: TotalsLine[];
}
const vectors = readAmountVectors<{ documentTotals: TotalsVector[] }>("document-totals.json");

/** Exact reference on BigInt, straight from the rules. */
function reference(lines: readonly TotalsLine[], chargesVat: boolean) {
  const halfUp = (a: bigint, c: bigint) => (2n * a + c) / (2n * c);
  const totals = lines.map((l) => halfUp(BigInt(l.qtyMilli) * BigInt(l.unitPriceCents), 1000n));
  const bases = new Map<number, bigint>();
  lines.forEach((l, i) => {
    bases.set(l.vatBp, (bases.get(l.vatBp) ?? 0n) + (totals[i] ?? 0n));
  });
  const ht = totals.reduce((a, b) => a + b, 0n);
  const rows = chargesVat
    ? [...bases].sort(([a], [b]) => b - a).map(([bp, base]) => ({ bp, base, vat: halfUp(base * BigInt(bp), 10000n) }))
    : [];
  const vat = rows.reduce((sum, row) => sum + row.vat, 0n);
  if (ht + vat > BigInt(MAX_DOCUMENT_TTC_CENTS)) return { error: "TOTAL_TROP_GRAND" };
  return {
    value: {
      lineTotalsCents: totals.map(Number),
      byRate: rows.map((r) => ({ vatBp: r.bp, baseCents: Number(r.base), vatCents: Number(r.vat) })),
      totalHtCents: Number(ht),
      totalVatCents: Number(vat),
      totalTtcCents: Number(ht + vat),
    },
  };
}

describe("documentTotals", () => {
  it.each(vectors.documentTotals)("$name", (vector) => {
    expect(outcomeOf(() => documentTotals(vector.lines, vector.chargesVat))).toEqual(
      expectedOutcome(vector, "expected"),
    );
  });

  it("agrees with exact arithmetic on any document within the bounds", () => {
    const rate = fc.constantFrom(0, 210, 550, 850, 1000, 2000, 10000);
    const line = fc.record({
      qtyMilli: fc.oneof(fc.integer({ min: 1, max: 10_000 }), fc.integer({ min: 1, max: MAX_QTY_MILLI })),
      unitPriceCents: fc.oneof(fc.integer({ min: 0, max: 10_000 }), fc.integer({ min: 0, max: MAX_UNIT_PRICE_CENTS })),
      vatBp: rate,
    });
    fc.assert(
      fc.property(fc.array(line, { maxLength: MAX_LINES }), fc.boolean(), (lines, chargesVat) => {
        expect(outcomeOf(() => documentTotals(lines, chargesVat))).toEqual(reference(lines, chargesVat));
      }),
      { numRuns: 300 },
    );
  });
});
