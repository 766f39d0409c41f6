import { requireWholeNonNegative } from "../amounts/guards";
import { shareOfTotal } from "./share";

/** The amount of a deposit invoice, by the way it is asked. */

export const DEPOSIT_MODES = ["DEVIS", "POURCENTAGE", "MONTANT"] as const;

export type DepositMode = (typeof DEPOSIT_MODES)[number];

/** The figures of the quote a deposit is asked on. */
export interface DepositQuoteFigures {
  /** The deposit the quote asks, or null when it asks none. */
  readonly depositCents: number | null;
  readonly totalTtcCents: number;
}

/**
 * `DEVIS` takes the quote's deposit (null when the quote asks none);
 * `POURCENTAGE` the share of the quote's total including VAT at `value`
 * basis points (0 when no value is given); `MONTANT` the amount `value` in
 * cents (0 when no value is given).
 */
export function depositAmountCents(mode: DepositMode, value: number | null, quote: DepositQuoteFigures): number | null {
  switch (mode) {
    case "DEVIS":
      return quote.depositCents === null ? null : requireWholeNonNegative("montant", quote.depositCents);
    case "POURCENTAGE":
      return value === null ? 0 : shareOfTotal(quote.totalTtcCents, value);
    case "MONTANT":
      return value === null ? 0 : requireWholeNonNegative("montant", value);
    default:
      throw new RangeError(`mode invalide : ${String(mode)}`);
  }
}
