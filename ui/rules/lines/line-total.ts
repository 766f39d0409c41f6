import { requireWholeNonNegative } from "../amounts/guards";
import { mulDivHalfUp } from "../amounts/rounding";

/**
 * Total excluding VAT of a line: quantity (thousandths) × unit price (cents)
 * ÷ 1000, rounded half up, computed exactly. A negative or fractional
 * number is a programming error ("quantité invalide : -1").
 */
export function lineTotalCents(qtyMilli: number, unitPriceCents: number): number {
  requireWholeNonNegative("quantité", qtyMilli);
  requireWholeNonNegative("prix", unitPriceCents);
  return mulDivHalfUp(qtyMilli, unitPriceCents, 1000);
}
