import { TotalTooLargeError } from "./errors";

/**
 * The two rounding rules of the money arithmetic. Products are exact: while
 * a product fits in 53 bits it is computed on numbers (the check is sound
 * because rounding is monotonic and 2^53 is representable), otherwise on
 * BigInt. A result beyond 2^53 - 1 fails with TOTAL_TROP_GRAND.
 */

const MAX_SAFE = Number.MAX_SAFE_INTEGER;
const MAX_SAFE_BIG = BigInt(MAX_SAFE);

/**
 * a × b ÷ c rounded half up, that is the whole part of (2ab + c) ÷ 2c, for
 * whole a, b ≥ 0 and c > 0 within the safe integers. The caller checks them.
 */
export function mulDivHalfUp(a: number, b: number, c: number): number {
  const product = a * b;
  if (product <= MAX_SAFE - c) {
    // The rounded quotient is within 1 of the true one, and every value
    // below stays under 2^53, so one correction makes it exact.
    let quotient = Math.floor(product / c);
    let remainder = product - quotient * c;
    if (remainder < 0) {
      quotient -= 1;
      remainder += c;
    } else if (remainder >= c) {
      quotient += 1;
      remainder -= c;
    }
    return 2 * remainder >= c ? quotient + 1 : quotient;
  }
  if (product <= MAX_SAFE) {
    const remainder = product % c;
    const quotient = (product - remainder) / c;
    // quotient + 1 can only exceed 2^53 - 1 when c is 1, and then remainder is 0.
    return 2 * remainder >= c ? quotient + 1 : quotient;
  }
  const wide = BigInt(a) * BigInt(b);
  const divisor = BigInt(c);
  const rounded = (2n * wide + divisor) / (2n * divisor);
  if (rounded > MAX_SAFE_BIG) throw new TotalTooLargeError();
  return Number(rounded);
}

function requireSafeInteger(value: number): void {
  if (!Number.isSafeInteger(value)) throw new RangeError(`nombre invalide : ${value}`);
}

/**
 * Rounded ratio: a × b ÷ c with the sign of the exact result and its
 * magnitude rounded half up (so halves go away from zero); c = 0 gives 0.
 */
export function roundedRatio(a: number, b: number, c: number): number {
  requireSafeInteger(a);
  requireSafeInteger(b);
  requireSafeInteger(c);
  if (c === 0 || a === 0 || b === 0) return 0;
  const magnitude = mulDivHalfUp(Math.abs(a), Math.abs(b), Math.abs(c));
  if (magnitude === 0) return 0;
  const negatives = (a < 0 ? 1 : 0) + (b < 0 ? 1 : 0) + (c < 0 ? 1 : 0);
  const negative = negatives % 2 === 1;
  return negative ? -magnitude : magnitude;
}
