import { date2000 } from "../dates/date-fields";
import { integerInRange, nullable, oneOf } from "../fields/basic-kinds";
import { textField } from "../fields/text-kinds";
import { TERRITORIES, type Territory } from "../identifiers/territories";
import { type Failure, listOf, type RecordDescription, type RecordRule, recordField } from "../records/record-check";
import { secureUrl } from "./secure-url";
import { ACTIVITY_CODES_OF_TAX, RATE_PERIODS, type RatePeriod, TAXES, type Tax } from "./tax-codes";

/** Rate rows: what the preview returns, a confirmation sends back, and the reference table holds. */

export interface RateRow {
  readonly tax: Tax;
  /** A code of that tax: a VAT category, a micro activity or a training category. */
  readonly activityType: string;
  readonly period: RatePeriod;
  readonly rateBp: number;
  readonly effectiveFrom: string;
  /** The day the rate was last checked against its official source. */
  readonly verifiedOn: string;
  readonly label: string;
  /** The official source, on the secure web scheme. */
  readonly sourceUrl: string;
}

/** A row of the reference table: also its territory, and possibly no rate yet. */
export interface ReferenceRateRow extends Omit<RateRow, "rateBp"> {
  readonly territory: Territory;
  readonly rateBp: number | null;
}

export const RATE_ROW_MESSAGES = {
  activityCode: "code d'activité incompatible avec l'impôt",
  overseasPeriod: "période outre-mer réservée aux cotisations URSSAF des DROM hors Mayotte",
} as const;

/** At most 50 rows in a confirmation. */
export const MAX_CONFIRMED_ROWS = 50;

/** The territories whose social contributions go by overseas periods (the DROM except Mayotte). */
export const OVERSEAS_PERIOD_TERRITORIES: readonly Territory[] = ["REUNION", "GUADELOUPE", "MARTINIQUE", "GUYANE"];

/** Whether a row of this tax in this territory goes by overseas periods rather than `ALL`. */
export function usesOverseasPeriods(tax: Tax, territory: Territory): boolean {
  return tax === "URSSAF_MICRO" && OVERSEAS_PERIOD_TERRITORIES.includes(territory);
}

/**
 * The two rules of the codes of a row: its activity code belongs to its tax,
 * and a period other than `ALL` is used exactly for URSSAF rows of the DROM
 * except Mayotte.
 */
export function rateRowCodeProblems(
  row: Pick<RateRow, "tax" | "activityType" | "period">,
  territory: Territory,
): readonly Failure[] {
  const failures: Failure[] = [];
  if (!ACTIVITY_CODES_OF_TAX[row.tax].includes(row.activityType)) {
    failures.push({ field: "activityType", message: RATE_ROW_MESSAGES.activityCode });
  }
  if ((row.period !== "ALL") !== usesOverseasPeriods(row.tax, territory)) {
    failures.push({ field: "period", message: RATE_ROW_MESSAGES.overseasPeriod });
  }
  return failures;
}

const activityCodes = [...new Set(Object.values(ACTIVITY_CODES_OF_TAX).flat())];

const rowFields = {
  tax: oneOf(TAXES),
  activityType: oneOf(activityCodes),
  period: oneOf(RATE_PERIODS),
  rateBp: integerInRange(0, 10000),
  effectiveFrom: date2000,
  verifiedOn: date2000,
  label: textField(1, 300),
  sourceUrl: secureUrl(500),
};

/** A row as previewed and confirmed for the organisation's territory. */
export function rateRowDescription(territory: Territory): RecordDescription<RateRow> {
  return { fields: rowFields, rules: [(row) => rateRowCodeProblems(row, territory)] };
}

/** The rows sent with a confirmation: at most 50, each checked for the territory of the answers. */
export function confirmedRowsField(territory: Territory) {
  return listOf(recordField(rateRowDescription(territory)), { max: MAX_CONFIRMED_ROWS });
}

const referenceRule: RecordRule<ReferenceRateRow> = (row) => rateRowCodeProblems(row, row.territory);

export const REFERENCE_RATE_ROW: RecordDescription<ReferenceRateRow> = {
  fields: { ...rowFields, territory: oneOf(TERRITORIES), rateBp: nullable(integerInRange(0, 10000)) },
  rules: [referenceRule],
};
