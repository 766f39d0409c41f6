// @vitest-environment node
import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { mulDivHalfUp, roundedRatio } from "./rounding";
import { expectedOutcome, outcomeOf, readAmountVectors } from "./test-vectors";

interface Triple {
  a: number;
  b: number;
  c: number;
}
const vectors = readAmountVectors<{ mulDivHalfUp: Triple[]; roundedRatio: Triple[] }>("rounding.json");

const MAX = BigInt(Number.MAX_SAFE_INTEGER);

/** Exact reference: compares twice the remainder with the divisor. */
function referenceHalfUp(a: bigint, b: bigint, c: bigint): bigint {
  const product = a * b;
  const quotient = product / c;
  return 2n * (product - quotient * c) >= c ? quotient + 1n : quotient;
}

/** Exact reference for the ratio: rounds the magnitude of the rational a·b/c, ties away from zero. */
function referenceRatio(a: bigint, b: bigint, c: bigint): bigint {
  if (c === 0n) return 0n;
  const abs = (x: bigint) => (x < 0n ? -x : x);
  const magnitude = referenceHalfUp(abs(a), abs(b), abs(c));
  return (a < 0n !== b < 0n) !== c < 0n ? -magnitude : magnitude;
}

/** Safe integers weighted towards the edges where number and BigInt paths meet. */
const wholeNumber = fc.oneof(
  fc.integer({ min: 0, max: 20_000 }),
  fc.integer({ min: 0, max: 2 ** 31 }),
  fc.maxSafeNat(),
  fc.integer({ min: Number.MAX_SAFE_INTEGER - 1000, max: Number.MAX_SAFE_INTEGER }),
);

describe("mulDivHalfUp", () => {
  it.each(vectors.mulDivHalfUp)("$a × $b ÷ $c", (vector) => {
    expect(outcomeOf(() => mulDivHalfUp(vector.a, vector.b, vector.c))).toEqual(expectedOutcome(vector, "result"));
  });

  it("agrees with exact rational arithmetic", () => {
    fc.assert(
      fc.property(
        wholeNumber,
        wholeNumber,
        wholeNumber.filter((c) => c > 0),
        (a, b, c) => {
          const exact = referenceHalfUp(BigInt(a), BigInt(b), BigInt(c));
          const expected = exact > MAX ? { error: "TOTAL_TROP_GRAND" } : { value: Number(exact) };
          expect(outcomeOf(() => mulDivHalfUp(a, b, c))).toEqual(expected);
        },
      ),
      { numRuns: 2000 },
    );
  });

  it("agrees with exact arithmetic where the number paths meet, just below 2^53", () => {
    const nearMax = fc.integer({ min: Number.MAX_SAFE_INTEGER - 2 ** 22, max: Number.MAX_SAFE_INTEGER });
    fc.assert(
      fc.property(nearMax, fc.integer({ min: 1, max: 2 ** 23 }), (a, c) => {
        expect(mulDivHalfUp(a, 1, c)).toBe(Number(referenceHalfUp(BigInt(a), 1n, BigInt(c))));
      }),
      { numRuns: 2000 },
    );
  });

  it("rounds halves up", () => {
    fc.assert(
      fc.property(fc.integer({ min: 0, max: 2 ** 40 }), fc.integer({ min: 1, max: 2 ** 12 }), (q, half) => {
        // (2q + 1) / 2 scaled by `half`: exactly q + 0,5.
        expect(mulDivHalfUp(2 * q + 1, half, 2 * half)).toBe(q + 1);
      }),
    );
  });
});

describe("roundedRatio", () => {
  it.each(vectors.roundedRatio)("$a × $b ÷ $c", (vector) => {
    expect(outcomeOf(() => roundedRatio(vector.a, vector.b, vector.c))).toEqual(expectedOutcome(vector, "result"));
  });

  it("agrees with exact rational arithmetic, whatever the signs", () => {
    const signed = fc.tuple(wholeNumber, fc.boolean()).map(([n, negative]) => (negative ? -n : n));
    fc.assert(
      fc.property(signed, signed, signed, (a, b, c) => {
        const exact = referenceRatio(BigInt(a), BigInt(b), BigInt(c));
        const expected = exact > MAX || exact < -MAX ? { error: "TOTAL_TROP_GRAND" } : { value: Number(exact) };
        expect(outcomeOf(() => roundedRatio(a, b, c))).toEqual(expected);
      }),
      { numRuns: 2000 },
    );
  });

  it("never gives minus zero", () => {
    expect(Object.is(roundedRatio(-1, 1, 3), 0)).toBe(true);
    expect(Object.is(roundedRatio(0, -5, 3), 0)).toBe(true);
  });

  it("refuses numbers that are not safe integers", () => {
    expect(() => roundedRatio(1.5, 1, 1)).toThrow(new RangeError("nombre invalide : 1.5"));
  });
});
