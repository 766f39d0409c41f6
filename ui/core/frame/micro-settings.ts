// The micro-enterprise settings derived from the confirmed tax answers of the onboarding.

export interface MicroSettings {
  readonly chargesVat: boolean;
  /** A second micro activity is declared. */
  readonly mixed: boolean;
  /** One of the activities is the sale of goods. */
  readonly sellsGoods: boolean;
  /** The VAT rates the company may use, in basis points, highest first; empty when it charges no VAT. */
  readonly vatRates: readonly number[];
}

interface TaxAnswers {
  readonly isMicro?: boolean;
  readonly chargesVat?: string;
  readonly microActivity?: string | null;
  readonly secondMicroActivity?: string | null;
  readonly declarationPeriod?: string | null;
}

interface RateRow {
  readonly tax?: string;
  readonly rateBp?: number | null;
}

export interface OnboardingTaxes {
  readonly taxes?: { readonly answers?: TaxAnswers | null; readonly rates?: readonly RateRow[] | null } | null;
}

export function taxAnswers(onboarding: OnboardingTaxes | null | undefined): TaxAnswers | null {
  return onboarding?.taxes?.answers ?? null;
}

export function microSettings(onboarding: OnboardingTaxes | null | undefined): MicroSettings | null {
  const answers = taxAnswers(onboarding);
  if (!answers?.isMicro) return null;
  const chargesVat = answers.chargesVat === "YES";
  const second = answers.secondMicroActivity ?? null;
  const rates = new Set<number>();
  if (chargesVat) {
    for (const row of onboarding?.taxes?.rates ?? []) {
      if (row.tax === "TVA" && typeof row.rateBp === "number") rates.add(row.rateBp);
    }
  }
  return {
    chargesVat,
    mixed: second !== null,
    sellsGoods: answers.microActivity === "VENTE" || second === "VENTE",
    vatRates: [...rates].sort((a, b) => b - a),
  };
}
