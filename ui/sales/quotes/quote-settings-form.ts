// The form of "Réglages des devis": the settings as typed, and the whole
// record sent once the validity is checked.

import type { QuoteSettings } from "../../rules/taxes/quote-settings";
import { DEFAULT_QUOTE_SETTINGS } from "../../rules/taxes/quote-settings";
import { parseValidity } from "./quote-conditions";

export interface SettingsForm {
  readonly validity: string;
  readonly depositBp: number | null;
  readonly paymentTerms: string;
  readonly freeQuote: boolean;
  readonly insurerName: string;
  readonly insurancePolicy: string;
  readonly insuranceArea: string;
}

type Loose = Record<string, unknown> | null | undefined;
const textOr = (value: unknown, fallback: string) => (typeof value === "string" ? value : fallback);

export function settingsForm(value: unknown): SettingsForm {
  const record = value as Loose;
  const d = DEFAULT_QUOTE_SETTINGS;
  return {
    validity: String(typeof record?.validityDays === "number" ? record.validityDays : d.validityDays),
    depositBp: typeof record?.depositBp === "number" ? record.depositBp : null,
    paymentTerms: textOr(record?.paymentTerms, d.paymentTerms),
    freeQuote: typeof record?.freeQuote === "boolean" ? record.freeQuote : d.freeQuote,
    insurerName: textOr(record?.insurerName, ""),
    insurancePolicy: textOr(record?.insurancePolicy, ""),
    insuranceArea: textOr(record?.insuranceArea, ""),
  };
}

const emptiedToNull = (text: string): string | null => (text.trim() === "" ? null : text);

/** The whole record to send, or null when the validity is not 1 to 365 days. */
export function settingsRecord(form: SettingsForm): QuoteSettings | null {
  const validityDays = parseValidity(form.validity);
  if (validityDays === null) return null;
  return {
    validityDays,
    paymentTerms: form.paymentTerms.trim(),
    depositBp: form.depositBp,
    freeQuote: form.freeQuote,
    insurerName: emptiedToNull(form.insurerName),
    insurancePolicy: emptiedToNull(form.insurancePolicy),
    insuranceArea: emptiedToNull(form.insuranceArea),
  };
}
