// The rates the preview gave: each row with its source, to confirm as shown.

import { OutsideLink } from "../../../core/frame/OutsideLink";
import { rateText } from "../../../rules/amounts/rates";
import { shortDate } from "../../../rules/dates/date-texts";
import type { RateRow } from "../../../rules/taxes/rate-rows";
import { taxTexts as t } from "./tax-texts";

const CONTRIBUTIONS = new Set(["URSSAF_MICRO", "CFP_MICRO", "VL_MICRO"]);

export interface RatesScreenProps {
  readonly rates: readonly RateRow[];
  /** The company is in Corsica and answered for the mainland. */
  readonly corsica: boolean;
  readonly busy: boolean;
  readonly onConfirm: () => void;
  readonly onCorrect: () => void;
}

export function RatesScreen({ rates, corsica, busy, onConfirm, onCorrect }: RatesScreenProps) {
  return (
    <div className="rates-screen">
      <p className="page-text">{t.ratesIntro}</p>
      {corsica && <p className="notice">{t.corsica}</p>}
      {rates.length === 0 ? (
        <p className="page-text">{t.noRow}</p>
      ) : (
        <ul className="plain-list rate-rows">
          {rates.map((row) => (
            <li key={`${row.tax}-${row.activityType}-${row.period}`} className="card rate-row">
              <p className="rate-row__rate">
                {t.taxLabels[row.tax]} : <span className="figures">{rateText(row.rateBp)}</span>
                {CONTRIBUTIONS.has(row.tax) && t.ofTurnover}
              </p>
              <p className="rate-row__label">{row.label}</p>
              <p className="rate-row__source">
                {t.verifiedOn}
                {shortDate(row.verifiedOn)} · <OutsideLink href={row.sourceUrl}>{t.officialSource}</OutsideLink>
              </p>
            </li>
          ))}
        </ul>
      )}
      <div className="button-row">
        <button type="button" className="button button--primary" disabled={busy} onClick={onConfirm}>
          {t.confirm}
        </button>
        <button type="button" className="button" disabled={busy} onClick={onCorrect}>
          {t.correct}
        </button>
      </div>
    </div>
  );
}
