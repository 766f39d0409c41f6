import { MAX_DEPOSIT_BP, MAX_VALIDITY_DAYS, MIN_DEPOSIT_BP, MIN_VALIDITY_DAYS } from "../amounts/bounds";
import { booleanField, integerInRange, nullable } from "../fields/basic-kinds";
import { optionalText, textField } from "../fields/text-kinds";
import type { RecordDescription } from "../records/record-check";

/** The quote settings that feed the quote's legal mentions, and their defaults. */

export interface QuoteSettings {
  readonly validityDays: number;
  readonly paymentTerms: string;
  readonly depositBp: number | null;
  /** Print "Devis gratuit." after the payment terms. */
  readonly freeQuote: boolean;
  readonly insurerName: string | null;
  readonly insurancePolicy: string | null;
  readonly insuranceArea: string | null;
}

export const DEFAULT_PAYMENT_TERMS = "Paiement à réception de facture.";

export const DEFAULT_QUOTE_SETTINGS: QuoteSettings = {
  validityDays: 30,
  paymentTerms: DEFAULT_PAYMENT_TERMS,
  depositBp: null,
  freeQuote: true,
  insurerName: null,
  insurancePolicy: null,
  insuranceArea: null,
};

export const QUOTE_SETTINGS: RecordDescription<QuoteSettings> = {
  fields: {
    validityDays: integerInRange(MIN_VALIDITY_DAYS, MAX_VALIDITY_DAYS),
    paymentTerms: textField(0, 300),
    depositBp: nullable(integerInRange(MIN_DEPOSIT_BP, MAX_DEPOSIT_BP)),
    freeQuote: booleanField,
    insurerName: optionalText(120),
    insurancePolicy: optionalText(120),
    insuranceArea: optionalText(120),
  },
};
