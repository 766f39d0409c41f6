import { MAX_DOCUMENT_TTC_CENTS } from "../amounts/bounds";
import { TotalTooLargeError } from "../amounts/errors";
import { requireRateBp } from "../amounts/guards";
import { mulDivHalfUp } from "../amounts/rounding";
import { lineTotalCents } from "../lines/line-total";

/** The arithmetic of a sales document: line totals, VAT per rate and the three totals. */

export interface TotalsLine {
  readonly qtyMilli: number;
  readonly unitPriceCents: number;
  /** The rate applied to the line, in basis points. */
  readonly vatBp: number;
}

/** One `byRate` element: the sum of the line totals at a rate, and its VAT. */
export interface VatRow {
  readonly vatBp: number;
  readonly baseCents: number;
  readonly vatCents: number;
}

export interface DocumentTotals {
  /** The total excluding VAT of each line, in the order of the lines. */
  readonly lineTotalsCents: readonly number[];
  /** One row per distinct rate, highest rate first; empty when VAT is not charged. */
  readonly byRate: readonly VatRow[];
  readonly totalHtCents: number;
  readonly totalVatCents: number;
  readonly totalTtcCents: number;
}

/**
 * VAT is computed per rate on the sum of that rate's line totals, never line
 * by line. Fails with TOTAL_TROP_GRAND above 10 000 000 000 cents including
 * VAT; a negative or fractional number, or a rate outside 0 to 10000, is a
 * programming error.
 */
export function documentTotals(lines: readonly TotalsLine[], chargesVat: boolean): DocumentTotals {
  const lineTotalsCents: number[] = new Array(lines.length);
  for (let i = 0; i < lines.length; i++) {
    const line = lines[i] as TotalsLine;
    lineTotalsCents[i] = lineTotalCents(line.qtyMilli, line.unitPriceCents);
  }
  for (const line of lines) requireRateBp(line.vatBp);

  // Line totals are never negative, so once a partial sum passes the bound
  // the document is too large whatever follows; this also keeps every sum
  // below 2^53, where numbers add exactly.
  let totalHtCents = 0;
  // A document has few distinct rates: a short list is searched faster than a map.
  const rates: number[] = [];
  const bases: number[] = [];
  for (let i = 0; i < lines.length; i++) {
    const total = lineTotalsCents[i] as number;
    const vatBp = (lines[i] as TotalsLine).vatBp;
    totalHtCents += total;
    if (totalHtCents > MAX_DOCUMENT_TTC_CENTS) throw new TotalTooLargeError();
    let at = rates.indexOf(vatBp);
    if (at < 0) {
      at = rates.length;
      rates.push(vatBp);
      bases.push(0);
    }
    bases[at] = (bases[at] as number) + total;
  }

  const byRate: VatRow[] = [];
  let totalVatCents = 0;
  if (chargesVat) {
    const order = rates.map((_, index) => index).sort((a, b) => (rates[b] as number) - (rates[a] as number));
    for (const index of order) {
      const vatBp = rates[index] as number;
      const baseCents = bases[index] as number;
      const vatCents = mulDivHalfUp(baseCents, vatBp, 10_000);
      totalVatCents += vatCents;
      byRate.push({ vatBp, baseCents, vatCents });
    }
  }
  const totalTtcCents = totalHtCents + totalVatCents;
  if (totalTtcCents > MAX_DOCUMENT_TTC_CENTS) throw new TotalTooLargeError();
  return { lineTotalsCents, byRate, totalHtCents, totalVatCents, totalTtcCents };
}
