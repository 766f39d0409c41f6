// Under the live totals of a balance invoice: the deposits deducted, and
// what remains to pay once they are taken off the works typed so far.

import { memo } from "react";
import { moneyText } from "../../rules/amounts/money";
import { shortDate } from "../../rules/dates/date-texts";
import { printedTexts as t } from "./invoice-texts";

export interface Deduction {
  readonly number: string;
  readonly issuedOn: string;
  readonly totalTtcCents: number;
  readonly paid: boolean;
}

type Loose = Record<string, unknown> | null | undefined;

/** The deductions of a balance draft, read defensively. */
export function readDeductions(record: unknown): Deduction[] {
  const list = (record as Loose)?.deductions;
  if (!Array.isArray(list)) return [];
  return list.map((item: unknown) => {
    const d = item as Loose;
    return {
      number: typeof d?.number === "string" ? d.number : "",
      issuedOn: typeof d?.issuedOn === "string" ? d.issuedOn : "",
      totalTtcCents: typeof d?.totalTtcCents === "number" ? d.totalTtcCents : 0,
      paid: d?.paid === true,
    };
  });
}

export const DeductionsBlock = memo(function DeductionsBlock({
  deductions,
  worksTtcCents,
}: {
  readonly deductions: readonly Deduction[];
  /** The works' total as typed, or null while a line cannot be read. */
  readonly worksTtcCents: number | null;
}) {
  if (deductions.length === 0) return null;
  const deducted = deductions.reduce((sum, d) => sum + d.totalTtcCents, 0);
  return (
    <section className="quote-section" aria-labelledby="invoice-deductions">
      <h2 id="invoice-deductions" className="section-title">
        {t.deductionsTitle}
      </h2>
      <dl className="quote-totals">
        {deductions.map((d) => (
          <div key={d.number} className="quote-totals__row">
            <dt>{t.deductionOf(d.number, shortDate(d.issuedOn))}</dt>
            <dd className="figures">{moneyText(-d.totalTtcCents)}</dd>
          </div>
        ))}
        {worksTtcCents !== null && (
          <div className="quote-totals__row">
            <dt>
              <strong>{t.remainingTtc}</strong>
            </dt>
            <dd className="figures">
              <strong>{moneyText(worksTtcCents - deducted)}</strong>
            </dd>
          </div>
        )}
      </dl>
      {deductions
        .filter((d) => !d.paid)
        .map((d) => (
          <p key={d.number} className="page-text tone-pending">
            {t.unpaidDeposit(d.number)}
          </p>
        ))}
    </section>
  );
});
