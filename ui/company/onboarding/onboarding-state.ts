// The onboarding state as `onboarding` answers it, read with care: a member
// of an unexpected shape counts as absent.

import type { CompanyIdentity } from "../../rules/records/company-identity";
import type { RateRow } from "../../rules/taxes/rate-rows";
import type { TaxAnswers } from "../../rules/taxes/tax-answers";
import type { TradePack } from "../../rules/trade-packs/trade-packs";

export const STEPS = ["IDENTITY", "TRADE_PACK", "TAXES", "ACCOUNTANT", "MEMORY", "SIGNATURE"] as const;
export type Step = (typeof STEPS)[number];

export interface OnboardingState {
  readonly completed: boolean;
  readonly nextStep: Step | null;
  readonly identity: CompanyIdentity | null;
  readonly tradePack: TradePack | null;
  readonly taxes: { readonly answers: TaxAnswers; readonly rates: readonly RateRow[] } | null;
  readonly hasAccountant: boolean | null;
  readonly memoryImport: boolean;
  readonly signature: { readonly source: string; readonly createdAt: string } | null;
}

const isObject = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null;

export function readOnboardingState(answer: unknown): OnboardingState {
  const value = isObject(answer) ? answer : {};
  const next = value.nextStep;
  const taxes = value.taxes;
  return {
    completed: value.completed === true,
    nextStep: typeof next === "string" && (STEPS as readonly string[]).includes(next) ? (next as Step) : null,
    identity: isObject(value.identity) ? (value.identity as unknown as CompanyIdentity) : null,
    tradePack: typeof value.tradePack === "string" ? (value.tradePack as TradePack) : null,
    taxes:
      isObject(taxes) && isObject(taxes.answers) && Array.isArray(taxes.rates)
        ? (taxes as unknown as OnboardingState["taxes"])
        : null,
    hasAccountant: typeof value.hasAccountant === "boolean" ? value.hasAccountant : null,
    memoryImport: value.memoryImport === true,
    signature: isObject(value.signature) ? (value.signature as unknown as OnboardingState["signature"]) : null,
  };
}
