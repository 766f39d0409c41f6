import type { Territory } from "../identifiers/territories";
import { OFFICIAL_SOURCES } from "./official-sources";
import type { ReferenceRateRow } from "./rate-rows";
import {
  CFP_CATEGORY_WORDINGS,
  type CfpCategory,
  MICRO_ACTIVITY_WORDINGS,
  type MicroActivity,
  OVERSEAS_PERIOD_LABELS,
  type OverseasPeriod,
} from "./tax-codes";

/** Reference rates of micro-enterprise contributions, in basis points. */

export const REFERENCE_EFFECTIVE_FROM = "2026-01-01";
export const REFERENCE_VERIFIED_ON = "2026-12-13";

const CONTRIBUTIONS = "Cotisations sociales";
const TRAINING = "Formation professionnelle";
const INCOME_TAX = "Impôt payé avec les cotisations";

const MAINLAND_CONTRIBUTIONS: Readonly<Record<MicroActivity, number>> = {
  VENTE: 1230,
  SERVICES_BIC: 2120,
  LIBERAL_BNC: 2560,
  LIBERAL_CIPAV: 2320,
};

/** Overseas contributions by period: first, second, and from the fourth year of activity. */
const REUNION_CONTRIBUTIONS: Readonly<Record<MicroActivity, Readonly<Record<OverseasPeriod, number>>>> = {
  VENTE: { DOM_P1: 210, DOM_P2: 620, DOM_P3: 820 },
  SERVICES_BIC: { DOM_P1: 360, DOM_P2: 1060, DOM_P3: 1420 },
  LIBERAL_BNC: { DOM_P1: 430, DOM_P2: 1280, DOM_P3: 1710 },
  LIBERAL_CIPAV: { DOM_P1: 780, DOM_P2: 1160, DOM_P3: 1550 },
};

const TRAINING_RATES: Readonly<Record<CfpCategory, number>> = { ARTISAN: 30, COMMERCANT: 10, LIBERAL: 20 };

const INCOME_TAX_RATES: Readonly<Record<MicroActivity, number>> = {
  VENTE: 100,
  SERVICES_BIC: 170,
  LIBERAL_BNC: 220,
  LIBERAL_CIPAV: 220,
};

/** The territories whose training and income-tax rows are held. */
const TRAINING_AND_INCOME_TAX_TERRITORIES: readonly Territory[] = ["FR_METRO", "REUNION"];

const entries = <K extends string, V>(record: Readonly<Record<K, V>>) => Object.entries(record) as [K, V][];

const row = (
  fields: Pick<ReferenceRateRow, "tax" | "territory" | "activityType" | "period" | "rateBp" | "label" | "sourceUrl">,
): ReferenceRateRow => ({ ...fields, effectiveFrom: REFERENCE_EFFECTIVE_FROM, verifiedOn: REFERENCE_VERIFIED_ON });

function buildReferenceRates(): ReferenceRateRow[] {
  const rows: ReferenceRateRow[] = [];
  for (const [activity, rateBp] of entries(MAINLAND_CONTRIBUTIONS)) {
    rows.push(
      row({
        tax: "URSSAF_MICRO",
        territory: "FR_METRO",
        activityType: activity,
        period: "ALL",
        rateBp,
        label: `${CONTRIBUTIONS} — ${MICRO_ACTIVITY_WORDINGS[activity]}`,
        sourceUrl: OFFICIAL_SOURCES.mainlandContributions,
      }),
    );
  }
  for (const [activity, periods] of entries(REUNION_CONTRIBUTIONS)) {
    for (const [period, rateBp] of entries(periods)) {
      rows.push(
        row({
          tax: "URSSAF_MICRO",
          territory: "REUNION",
          activityType: activity,
          period,
          rateBp,
          label: `${CONTRIBUTIONS} — ${MICRO_ACTIVITY_WORDINGS[activity]}, ${OVERSEAS_PERIOD_LABELS[period]}`,
          sourceUrl: OFFICIAL_SOURCES.overseasContributions,
        }),
      );
    }
  }
  for (const territory of TRAINING_AND_INCOME_TAX_TERRITORIES) {
    for (const [category, rateBp] of entries(TRAINING_RATES)) {
      rows.push(
        row({
          tax: "CFP_MICRO",
          territory,
          activityType: category,
          period: "ALL",
          rateBp,
          label: `${TRAINING} — ${CFP_CATEGORY_WORDINGS[category]}`,
          sourceUrl: OFFICIAL_SOURCES.trainingContribution,
        }),
      );
    }
    for (const [activity, rateBp] of entries(INCOME_TAX_RATES)) {
      rows.push(
        row({
          tax: "VL_MICRO",
          territory,
          activityType: activity,
          period: "ALL",
          rateBp,
          label: `${INCOME_TAX} — ${MICRO_ACTIVITY_WORDINGS[activity]}`,
          sourceUrl: OFFICIAL_SOURCES.incomeTaxOption,
        }),
      );
    }
  }
  return rows;
}

/** Every reference row: contributions of the mainland and of La Réunion, training and income-tax option. */
export const REFERENCE_RATES: readonly ReferenceRateRow[] = buildReferenceRates();

/** The reference rows of a territory. */
export function referenceRatesOf(territory: Territory): readonly ReferenceRateRow[] {
  return REFERENCE_RATES.filter((r) => r.territory === territory);
}
