import {
  MAX_PAYMENT_DAYS,
  MAX_SHARE_CAPITAL_CENTS,
  MIN_PAYMENT_DAYS,
  MIN_SHARE_CAPITAL_CENTS,
} from "../amounts/bounds";
import { booleanField, integerInRange, nullable } from "../fields/basic-kinds";
import { optionalText, textField } from "../fields/text-kinds";
import { optionalVatNumber } from "../identifiers/vat-number";
import { confirmedVatNumberRule } from "../records/company-rules";
import type { RecordDescription } from "../records/record-check";

/** The invoice settings that feed the invoice's legal mentions, and their defaults. */

export interface InvoiceSettings {
  readonly paymentDays: number;
  readonly latePenaltyText: string;
  readonly discountText: string;
  /** Intra-community VAT number. */
  readonly vatNumber: string | null;
  /** True requires a number. */
  readonly vatNumberConfirmed: boolean;
  readonly shareCapitalCents: number | null;
  /** For example the trade-register entry. */
  readonly registration: string | null;
  /** VAT due at invoicing (option on debits) instead of at payment. */
  readonly vatOnDebits: boolean;
  /** Member of an approved management centre. */
  readonly approvedCenter: boolean;
}

/** The settings as the service returns them. */
export interface InvoiceSettingsRecord extends InvoiceSettings {
  /** Computed from the SIREN, to be checked before confirming. */
  readonly proposedVatNumber: string | null;
  readonly counterStartOpen: boolean;
  readonly counterYear: number;
}

export const DEFAULT_LATE_PENALTY_TEXT = "Pénalités de retard : trois fois le taux d'intérêt légal";
export const DEFAULT_DISCOUNT_TEXT = "néant";

export const DEFAULT_INVOICE_SETTINGS: InvoiceSettings = {
  paymentDays: 30,
  latePenaltyText: DEFAULT_LATE_PENALTY_TEXT,
  discountText: DEFAULT_DISCOUNT_TEXT,
  vatNumber: null,
  vatNumberConfirmed: false,
  shareCapitalCents: null,
  registration: null,
  vatOnDebits: false,
  approvedCenter: false,
};

export const INVOICE_SETTINGS: RecordDescription<InvoiceSettings> = {
  fields: {
    paymentDays: integerInRange(MIN_PAYMENT_DAYS, MAX_PAYMENT_DAYS),
    latePenaltyText: textField(1, 300),
    discountText: textField(1, 200),
    vatNumber: optionalVatNumber,
    vatNumberConfirmed: booleanField,
    shareCapitalCents: nullable(integerInRange(MIN_SHARE_CAPITAL_CENTS, MAX_SHARE_CAPITAL_CENTS)),
    registration: optionalText(120),
    vatOnDebits: booleanField,
    approvedCenter: booleanField,
  },
  rules: [confirmedVatNumberRule],
};
