import { VAT_CATEGORIES } from "./vat-categories";

/** The codes of the tax situation: taxes, activities, periods and answers. */

/** `TVA` (VAT), `URSSAF_MICRO` (social contributions), `CFP_MICRO` (training), `VL_MICRO` (income tax option). */
export const TAXES = ["TVA", "URSSAF_MICRO", "CFP_MICRO", "VL_MICRO"] as const;
export type Tax = (typeof TAXES)[number];

/** Activities of a micro-enterprise (`microActivity`, `secondMicroActivity`). */
export const MICRO_ACTIVITIES = ["VENTE", "SERVICES_BIC", "LIBERAL_BNC", "LIBERAL_CIPAV"] as const;
export type MicroActivity = (typeof MICRO_ACTIVITIES)[number];

/** Categories of the vocational-training contribution (`cfpCategory`). */
export const CFP_CATEGORIES = ["ARTISAN", "COMMERCANT", "LIBERAL"] as const;
export type CfpCategory = (typeof CFP_CATEGORIES)[number];

/** Periods of a rate: `ALL`, or one of the overseas periods of social contributions. */
export const RATE_PERIODS = ["ALL", "DOM_P1", "DOM_P2", "DOM_P3"] as const;
export type RatePeriod = (typeof RATE_PERIODS)[number];
export type OverseasPeriod = Exclude<RatePeriod, "ALL">;

export const OVERSEAS_PERIOD_LABELS: Readonly<Record<OverseasPeriod, string>> = {
  DOM_P1: "1re période",
  DOM_P2: "2e période",
  DOM_P3: "à partir de la 4e année",
};

/** The answer to the VAT question (`chargesVat`). */
export const VAT_ANSWERS = ["YES", "NO", "UNKNOWN"] as const;
export type VatAnswer = (typeof VAT_ANSWERS)[number];

/** Declaration rhythm (`declarationPeriod`, `vatPeriod`). */
export const DECLARATION_RHYTHMS = ["MENSUELLE", "TRIMESTRIELLE"] as const;
export type DeclarationRhythm = (typeof DECLARATION_RHYTHMS)[number];

/** Wordings used in the labels of contribution rows. */
export const MICRO_ACTIVITY_WORDINGS: Readonly<Record<MicroActivity, string>> = {
  VENTE: "vente de marchandises",
  SERVICES_BIC: "services artisanaux ou commerciaux",
  LIBERAL_BNC: "professions libérales",
  LIBERAL_CIPAV: "professions libérales (Cipav)",
};

export const CFP_CATEGORY_WORDINGS: Readonly<Record<CfpCategory, string>> = {
  ARTISAN: "artisan",
  COMMERCANT: "commerçant",
  LIBERAL: "profession libérale",
};

/** The activity codes a rate row of each tax may carry. */
export const ACTIVITY_CODES_OF_TAX: Readonly<Record<Tax, readonly string[]>> = {
  TVA: VAT_CATEGORIES,
  URSSAF_MICRO: MICRO_ACTIVITIES,
  CFP_MICRO: CFP_CATEGORIES,
  VL_MICRO: MICRO_ACTIVITIES,
};
