// The printed invoice, as the issue preview and the issued view show it.

import { printedTexts as t } from "./invoice-texts";
import { printedInvoice } from "./printed-invoice";
import "./invoices.css";

export function PrintedInvoice({ invoice }: { readonly invoice: unknown }) {
  const printed = printedInvoice(invoice);
  return (
    <article className="printed-invoice card">
      <div className="printed-invoice__heading">
        {printed.heading.map((line, index) => (
          // biome-ignore lint/suspicious/noArrayIndexKey: the heading's lines are fixed in their order
          <p key={index} className={index === 0 ? "printed-invoice__client" : "page-text"}>
            {line}
          </p>
        ))}
      </div>
      <ul className="plain-list printed-invoice__lines">
        {printed.lines.map((line, index) => (
          // biome-ignore lint/suspicious/noArrayIndexKey: printed lines have no identity of their own
          <li key={index} className="printed-invoice__line">
            <span className="printed-invoice__top">
              <span>{line.label}</span>
              <span className="figures">{line.total}</span>
            </span>
            <span className="printed-invoice__detail figures">{line.detail}</span>
            {line.zero && <span className="tone-pending">{t.zeroPrice}</span>}
          </li>
        ))}
      </ul>
      {printed.deductions && (
        <section className="printed-invoice__deductions" aria-label={t.deductionsTitle}>
          <h3 className="section-title">{t.deductionsTitle}</h3>
          <p className="printed-invoice__top">
            <span>{t.worksTotal}</span>
            <span className="figures">
              {t.ht(printed.deductions.works.ht)}
              {printed.deductions.works.vat !== null && t.vat(printed.deductions.works.vat)}
              <strong>{t.ttc(printed.deductions.works.ttc)}</strong>
            </span>
          </p>
          {printed.deductions.deposits.map((deposit) => (
            <p key={deposit.title} className="printed-invoice__top">
              <span>{deposit.title}</span>
              <span className="figures">
                {t.ht(deposit.amounts.ht)}
                {deposit.amounts.vat !== null && t.vat(deposit.amounts.vat)}
                {t.ttc(deposit.amounts.ttc)}
              </span>
            </p>
          ))}
          {printed.deductions.unpaid.map((sentence) => (
            <p key={sentence} className="page-text tone-pending">
              {sentence}
            </p>
          ))}
        </section>
      )}
      <dl className="quote-totals printed-invoice__totals">
        {printed.totals.map((row) => (
          <div key={row.label} className="quote-totals__row">
            <dt>{row.strong ? <strong>{row.label}</strong> : row.label}</dt>
            <dd className="figures">{row.strong ? <strong>{row.amount}</strong> : row.amount}</dd>
          </div>
        ))}
      </dl>
      {printed.closing.map((line) => (
        <p key={line} className="page-text printed-invoice__closing">
          {line}
        </p>
      ))}
    </article>
  );
}
