import { requireRateBp, requireWholeNonNegative } from "../amounts/guards";
import { mulDivHalfUp } from "../amounts/rounding";

/** A share of a total: total × basis points ÷ 10000, rounded half up (rates above 10000 are refused). */
export function shareOfTotal(totalCents: number, bp: number): number {
  requireWholeNonNegative("montant", totalCents);
  requireRateBp(bp);
  return mulDivHalfUp(totalCents, bp, 10_000);
}
