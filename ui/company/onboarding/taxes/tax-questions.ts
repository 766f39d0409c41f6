// The tax questions: which ones apply to the answers given so far, their
// starting answers, and the tax answers they make.

import { TAX_QUESTION_TERRITORIES, type Territory } from "../../../rules/identifiers/territories";
import type { TaxAnswers } from "../../../rules/taxes/tax-answers";
import type { CfpCategory, DeclarationRhythm, MicroActivity, VatAnswer } from "../../../rules/taxes/tax-codes";
import type { Choice } from "../ChoiceGroup";
import { taxTexts as t } from "./tax-texts";

/** "none": the company does only one activity. */
export type SecondActivityAnswer = MicroActivity | "none";

export interface TaxForm {
  readonly territory: Territory | null;
  readonly isMicro: boolean | null;
  readonly microActivity: MicroActivity | null;
  readonly secondActivity: SecondActivityAnswer | null;
  readonly declarationPeriod: DeclarationRhythm | null;
  readonly cfpCategory: CfpCategory | null;
  readonly vlOption: boolean | null;
  /** "AAAA-MM-JJ" as typed, or "". */
  readonly activityStart: string;
  readonly chargesVat: VatAnswer | null;
}

export type TaxQuestion =
  | "territory"
  | "micro"
  | "activity"
  | "servicesToo"
  | "goodsToo"
  | "rhythm"
  | "category"
  | "incomeTax"
  | "activityStart"
  | "vat";

export const TERRITORY_CHOICES: readonly Choice<Territory>[] = TAX_QUESTION_TERRITORIES.map(({ territory, label }) => ({
  value: territory,
  label,
}));
export const YES_NO: readonly Choice<boolean>[] = [
  { value: true, label: t.yes },
  { value: false, label: t.no },
];
export const ACTIVITY_CHOICES: readonly Choice<MicroActivity>[] = [
  { value: "VENTE", label: "Vente de marchandises" },
  { value: "SERVICES_BIC", label: "Prestations de services (artisan, commerçant)" },
  { value: "LIBERAL_BNC", label: "Profession libérale" },
  { value: "LIBERAL_CIPAV", label: "Profession libérale relevant de la Cipav" },
];
export const SERVICES_TOO_CHOICES: readonly Choice<SecondActivityAnswer>[] = [
  { value: "none", label: "Non, seulement de la vente" },
  { value: "SERVICES_BIC", label: "Oui, des prestations (artisan, commerçant)" },
  { value: "LIBERAL_BNC", label: "Oui, en profession libérale" },
  { value: "LIBERAL_CIPAV", label: "Oui, en profession libérale relevant de la Cipav" },
];
export const GOODS_TOO_CHOICES: readonly Choice<SecondActivityAnswer>[] = [
  { value: "VENTE", label: "Oui" },
  { value: "none", label: "Non" },
];
export const RHYTHM_CHOICES: readonly Choice<DeclarationRhythm>[] = [
  { value: "MENSUELLE", label: "Chaque mois" },
  { value: "TRIMESTRIELLE", label: "Chaque trimestre" },
];
export const CATEGORY_CHOICES: readonly Choice<CfpCategory>[] = [
  { value: "ARTISAN", label: "Artisan" },
  { value: "COMMERCANT", label: "Commerçant" },
  { value: "LIBERAL", label: "Profession libérale" },
];
export const VAT_CHOICES: readonly Choice<VatAnswer>[] = [
  { value: "YES", label: "Oui" },
  { value: "NO", label: "Non" },
  { value: "UNKNOWN", label: "Je ne sais pas" },
];

/** The questions shown, in their order. */
export function visibleQuestions(form: TaxForm): TaxQuestion[] {
  const questions: TaxQuestion[] = ["territory", "micro"];
  if (form.isMicro) {
    questions.push("activity");
    if (form.microActivity === "VENTE") questions.push("servicesToo");
    else if (form.microActivity !== null) questions.push("goodsToo");
    questions.push("rhythm", "category", "incomeTax", "activityStart");
  }
  questions.push("vat");
  return questions;
}

/** The label of the start of activity: optional except in La Réunion. */
export function activityStartLabel(territory: Territory | null): string {
  return territory === "REUNION" ? t.activityStart : `${t.activityStart}${t.optional}`;
}

/** Choosing the activity clears the answer about a second activity. */
export function withActivity(form: TaxForm, activity: MicroActivity): TaxForm {
  return form.microActivity === activity ? form : { ...form, microActivity: activity, secondActivity: null };
}

const CHOOSABLE: readonly Territory[] = TAX_QUESTION_TERRITORIES.map((choice) => choice.territory);

/**
 * The starting answers: the previous ones (a micro-enterprise without a
 * second activity reads "none"), otherwise the controller's territory and
 * start of activity.
 */
export function initialTaxForm(
  previous: TaxAnswers | null,
  defaults: { readonly territory: Territory | null; readonly activityStart: string | null },
): TaxForm {
  if (previous) {
    const micro = previous.isMicro;
    return {
      territory: CHOOSABLE.includes(previous.territory) ? previous.territory : null,
      isMicro: micro,
      microActivity: micro ? previous.microActivity : null,
      secondActivity: micro ? (previous.secondMicroActivity ?? "none") : null,
      declarationPeriod: micro ? previous.declarationPeriod : null,
      cfpCategory: micro ? previous.cfpCategory : null,
      vlOption: micro ? previous.vlOption : null,
      activityStart: micro ? (previous.activityStart ?? "") : "",
      chargesVat: previous.chargesVat,
    };
  }
  return {
    territory: defaults.territory && CHOOSABLE.includes(defaults.territory) ? defaults.territory : null,
    isMicro: null,
    microActivity: null,
    secondActivity: null,
    declarationPeriod: null,
    cfpCategory: null,
    vlOption: null,
    activityStart: defaults.activityStart ?? "",
    chargesVat: null,
  };
}

/** The tax answers of the form, or null while a required answer is missing. */
export function taxAnswersOf(form: TaxForm): TaxAnswers | null {
  const { territory, isMicro, chargesVat } = form;
  if (territory === null || isMicro === null || chargesVat === null) return null;
  if (!isMicro) {
    return {
      territory,
      isMicro,
      microActivity: null,
      cfpCategory: null,
      vlOption: null,
      activityStart: null,
      chargesVat,
      declarationPeriod: null,
      secondMicroActivity: null,
    };
  }
  const { microActivity, secondActivity, declarationPeriod, cfpCategory, vlOption } = form;
  if (
    microActivity === null ||
    secondActivity === null ||
    declarationPeriod === null ||
    cfpCategory === null ||
    vlOption === null
  ) {
    return null;
  }
  return {
    territory,
    isMicro,
    microActivity,
    cfpCategory,
    vlOption,
    activityStart: form.activityStart === "" ? null : form.activityStart,
    chargesVat,
    declarationPeriod,
    secondMicroActivity: secondActivity === "none" ? null : secondActivity,
  };
}
