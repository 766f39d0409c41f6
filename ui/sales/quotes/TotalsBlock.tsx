// "Totaux": the live preview of the quote's totals.

import { memo } from "react";
import type { TotalsPreview } from "../../rules/totals/totals-preview";
import { editorTexts as t } from "./quote-texts";

export const TotalsBlock = memo(function TotalsBlock({ preview }: { readonly preview: TotalsPreview }) {
  return (
    <section className="quote-section" aria-labelledby="quote-totals">
      <h2 id="quote-totals" className="section-title">
        {t.totalsSection}
      </h2>
      {preview.warning && (
        <p className="notice notice--warning" role="alert">
          {preview.warning}
        </p>
      )}
      <dl className="quote-totals">
        {preview.rows.map((row) => (
          <div key={row.label} className="quote-totals__row">
            <dt>{row.label}</dt>
            <dd className="figures">{row.amount}</dd>
          </div>
        ))}
      </dl>
      {preview.notes.map((note) => (
        <p key={note} className="page-text quote-totals__note">
          {note}
        </p>
      ))}
    </section>
  );
});
