import { date1900 } from "../dates/date-fields";
import { booleanField, nullable, oneOf } from "../fields/basic-kinds";
import { TERRITORIES, type Territory } from "../identifiers/territories";
import {
  checkRecord,
  type Failure,
  type RecordCheck,
  type RecordDescription,
  type RecordRule,
} from "../records/record-check";
import {
  CFP_CATEGORIES,
  type CfpCategory,
  DECLARATION_RHYTHMS,
  type DeclarationRhythm,
  MICRO_ACTIVITIES,
  type MicroActivity,
  VAT_ANSWERS,
  type VatAnswer,
} from "./tax-codes";

/** The owner's answers about the tax situation, and their coherence rules. */

export interface TaxAnswers {
  readonly territory: Territory;
  readonly isMicro: boolean;
  readonly microActivity: MicroActivity | null;
  readonly cfpCategory: CfpCategory | null;
  /** Income tax paid with the contributions. */
  readonly vlOption: boolean | null;
  readonly activityStart: string | null;
  readonly chargesVat: VatAnswer;
  readonly declarationPeriod: DeclarationRhythm | null;
  readonly secondMicroActivity: MicroActivity | null;
}

export const TAX_ANSWERS_MESSAGES = {
  microAnswers: "réponses micro-entrepreneur incohérentes",
  secondActivity: "deuxième activité incohérente",
  declarationRhythm: "rythme de déclaration incohérent",
} as const;

/**
 * Answers sent with a confirmation (and to the preview), or answers as
 * stored: a stored micro-enterprise may lack its rhythm (the onboarding is
 * then `taxesIncomplete`), a confirmation may not.
 */
export type TaxAnswersUse = "confirmation" | "stored";

/** The first coherence rule the answers break, in the order they are checked, or null. */
export function taxAnswersProblem(answers: TaxAnswers, use: TaxAnswersUse): Failure | null {
  const micro = [answers.microActivity, answers.cfpCategory, answers.vlOption];
  if (answers.isMicro ? micro.some((v) => v === null) : micro.some((v) => v !== null)) {
    return { field: "microActivity", message: TAX_ANSWERS_MESSAGES.microAnswers };
  }
  if (answers.secondMicroActivity !== null) {
    const goodsCount = [answers.microActivity, answers.secondMicroActivity].filter((a) => a === "VENTE").length;
    if (!answers.isMicro || answers.microActivity === null || goodsCount !== 1) {
      return { field: "secondMicroActivity", message: TAX_ANSWERS_MESSAGES.secondActivity };
    }
  }
  const hasRhythm = answers.declarationPeriod !== null;
  if (use === "confirmation" ? hasRhythm !== answers.isMicro : hasRhythm && !answers.isMicro) {
    return { field: "declarationPeriod", message: TAX_ANSWERS_MESSAGES.declarationRhythm };
  }
  return null;
}

const coherence =
  (use: TaxAnswersUse): RecordRule<TaxAnswers> =>
  (answers) => {
    const problem = taxAnswersProblem(answers, use);
    return problem === null ? [] : [problem];
  };

const fields = {
  territory: oneOf(TERRITORIES),
  isMicro: booleanField,
  microActivity: nullable(oneOf(MICRO_ACTIVITIES)),
  cfpCategory: nullable(oneOf(CFP_CATEGORIES)),
  vlOption: nullable(booleanField),
  activityStart: nullable(date1900),
  chargesVat: oneOf(VAT_ANSWERS),
  declarationPeriod: nullable(oneOf(DECLARATION_RHYTHMS)),
  secondMicroActivity: nullable(oneOf(MICRO_ACTIVITIES)),
};

export const TAX_ANSWERS_FOR_CONFIRMATION: RecordDescription<TaxAnswers> = {
  fields,
  rules: [coherence("confirmation")],
};

export const STORED_TAX_ANSWERS: RecordDescription<TaxAnswers> = { fields, rules: [coherence("stored")] };

export function checkTaxAnswers(value: unknown, use: TaxAnswersUse): RecordCheck<TaxAnswers> {
  return checkRecord(value, use === "confirmation" ? TAX_ANSWERS_FOR_CONFIRMATION : STORED_TAX_ANSWERS);
}
