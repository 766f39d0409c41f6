// The printed quote: the client block, "Lignes du devis", the totals, the
// payment terms (the preview only) and the note. Every text is shown as text.

import type { PrintedQuote } from "./printed-quote";
import { printedTexts as t } from "./signing-texts";

export function PrintedQuoteBlock({ printed }: { readonly printed: PrintedQuote }) {
  return (
    <section className="card printed-quote" aria-label={t.region}>
      <address className="printed-quote__client">
        {printed.client.map((line, index) => (
          // biome-ignore lint/suspicious/noArrayIndexKey: the client block's lines are fixed in their order
          <span key={`${index}-${line}`} className={index === 0 ? "printed-quote__name" : undefined}>
            {line}
          </span>
        ))}
        {printed.place && <span className="printed-quote__kept">{printed.place}</span>}
      </address>
      <h2 className="section-title">{t.linesTitle}</h2>
      <ul className="plain-list printed-quote__lines">
        {printed.lines.map((line, index) => (
          // biome-ignore lint/suspicious/noArrayIndexKey: lines are in their order and never move here
          <li key={index} className="printed-quote__line">
            <div className="printed-quote__top">
              <span>{line.label}</span>
              <span className="figures">{line.total}</span>
            </div>
            <span className="printed-quote__detail">{line.detail}</span>
            {line.zeroPrice && <span className="printed-quote__zero">{line.zeroPrice}</span>}
          </li>
        ))}
      </ul>
      <dl className="quote-totals">
        {printed.totals.map((row) => (
          <div key={row.label} className={row.strong ? "quote-totals__row printed-quote__pay" : "quote-totals__row"}>
            <dt>{row.label}</dt>
            <dd className="figures">{row.amount}</dd>
          </div>
        ))}
      </dl>
      {printed.notes.map((note) => (
        <p key={note} className="page-text quote-totals__note">
          {note}
        </p>
      ))}
      {printed.terms && <p className="page-text">{printed.terms}</p>}
      {printed.note && <p className="page-text printed-quote__kept">{printed.note}</p>}
    </section>
  );
}
