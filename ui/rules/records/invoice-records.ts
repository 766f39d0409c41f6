import { MAX_LINES } from "../amounts/bounds";
import { date2000 } from "../dates/date-fields";
import { instant } from "../dates/instant";
import { booleanField, integerInRange, nullable, oneOf } from "../fields/basic-kinds";
import { uuid } from "../fields/record-identifiers";
import { optionalText } from "../fields/text-kinds";
import { DEPOSIT_MODES, type DepositMode } from "../totals/deposit";
import { PAYMENT_METHODS, type PaymentMethod } from "../vocabularies/payment-methods";
import {
  checkRecord,
  hasDuplicate,
  listOf,
  type RecordCheck,
  type RecordDescription,
  recordField,
} from "./record-check";
import { INVOICE_LINE_INPUT, type InvoiceLineInput } from "./sale-line";

export const INVOICE_KINDS = ["FACTURE", "AVOIR", "ACOMPTE"] as const;
export type InvoiceKind = (typeof INVOICE_KINDS)[number];

export const INVOICE_STATUSES = ["BROUILLON", "EMISE"] as const;
export type InvoiceStatus = (typeof INVOICE_STATUSES)[number];

export const INVOICE_STATES = ["A_PAYER", "EN_RETARD", "PAYEE", "ANNULEE_PAR_AVOIR", "A_REMBOURSER"] as const;
export type InvoiceState = (typeof INVOICE_STATES)[number];

export const ISSUE_BLOCKERS = [
  "CLIENT_ANONYMISE",
  "CLIENT_INCOMPLET",
  "TVA_NUMERO_MANQUANT",
  "CAPITAL_MANQUANT",
  "TAUX_NON_CONFIRMES",
  "AUCUNE_LIGNE",
  "DATE_TRAVAUX_INVALIDE",
  "IDENTITE_MANQUANTE",
  "ACOMPTE_NON_PREVU",
  "ACOMPTE_TROP_GRAND",
  "ACOMPTES_SUPERIEURS",
] as const;
export type IssueBlocker = (typeof ISSUE_BLOCKERS)[number];

export const INVOICE_WARNINGS = ["TAUX_CHANGE_DEPUIS_DEVIS", "SIREN_MANQUANT", "LIGNE_A_ZERO"] as const;
export type InvoiceWarning = (typeof INVOICE_WARNINGS)[number];

export const PAYMENT_REMINDER_STATUSES = [
  "A_VALIDER",
  "ENVOYEE",
  "ECARTEE",
  "IGNOREE",
  "PAS_PARTIE",
  "NON_CONFIRMEE",
] as const;
export type PaymentReminderStatus = (typeof PAYMENT_REMINDER_STATUSES)[number];

export const EINVOICE_LABELS = [
  "PAS_ENVOYEE",
  "EN_COURS",
  "A_VERIFIER",
  "DEPOSEE",
  "RECUE",
  "APPROUVEE",
  "REFUSEE",
  "REJETEE",
] as const;
export type EinvoiceLabel = (typeof EINVOICE_LABELS)[number];

/** How a deposit invoice is asked (totals/deposit computes its amount). */
export { DEPOSIT_MODES, type DepositMode };

export const CREDIT_NOTE_MODES = ["TOUT", "LIGNES"] as const;
export type CreditNoteMode = (typeof CREDIT_NOTE_MODES)[number];

export const VALUE_FOR_MODE = "valeur attendue selon le mode";
export const PERCENTAGE_BOUNDS = "pourcentage entre 0,01 % et 100 %";
export const AT_LEAST_ONE_LINE = "au moins une ligne";
export const LINE_TWICE = "ligne en double";

const MAX_AMOUNT_CENTS = 10_000_000_000;

/** An invoice being drafted (`FACTURE`). */
export interface InvoiceInput {
  readonly clientId: string | null;
  readonly quoteId?: string | null;
  readonly site: string | null;
  readonly operationDate: string | null;
  readonly purchaseOrder: string | null;
  readonly paymentDays: number;
  readonly note: string | null;
  readonly lines: readonly InvoiceLineInput[];
}

/** A deposit invoice being drafted (`ACOMPTE`): `value` is null exactly in mode `DEVIS`. */
export interface DepositInput {
  readonly mode: DepositMode;
  readonly value: number | null;
  readonly operationDate: string | null;
  readonly paymentDays: number;
  readonly note: string | null;
}

export interface CreditNoteLine {
  readonly lineId: string;
  readonly qtyMilli: number;
  readonly backToStock: boolean;
}

/** What to take back with a credit note: everything, or the lines given. */
export interface CreditNoteRequest {
  readonly mode: CreditNoteMode;
  readonly lines?: readonly CreditNoteLine[];
  readonly backToStock?: boolean;
  readonly reason: string | null;
}

export interface PaymentRequest {
  readonly paidOn: string;
  readonly method: PaymentMethod;
  readonly amountCents: number;
}

/** The version of the preview the owner read, sent to issue it. */
export interface IssuingRequest {
  readonly updatedAt: string;
  readonly totalTtcCents: number;
}

/** Where the invoice counter starts. */
export interface CounterStart {
  readonly lastNumber: number;
}

const paymentDays = integerInRange(0, 60);
const note = optionalText(1000, { multiline: true });

export const INVOICE_INPUT: RecordDescription<InvoiceInput> = {
  fields: {
    clientId: nullable(uuid),
    quoteId: nullable(uuid),
    site: optionalText(300, { multiline: true }),
    operationDate: nullable(date2000),
    purchaseOrder: optionalText(60),
    paymentDays,
    note,
    lines: listOf(recordField(INVOICE_LINE_INPUT), { max: MAX_LINES }),
  },
  optional: ["quoteId"],
};

export const DEPOSIT_INPUT: RecordDescription<DepositInput> = {
  fields: {
    mode: oneOf(DEPOSIT_MODES),
    value: nullable(integerInRange(1, MAX_AMOUNT_CENTS)),
    operationDate: nullable(date2000),
    paymentDays,
    note,
  },
  rules: [
    (deposit) => {
      if ((deposit.mode === "DEVIS") !== (deposit.value === null)) return [{ field: "value", message: VALUE_FOR_MODE }];
      if (deposit.mode === "POURCENTAGE" && (deposit.value ?? 0) > 10000) {
        return [{ field: "value", message: PERCENTAGE_BOUNDS }];
      }
      return [];
    },
  ],
};

const CREDIT_NOTE_LINE: RecordDescription<CreditNoteLine> = {
  fields: { lineId: uuid, qtyMilli: integerInRange(1, 1_000_000_000), backToStock: booleanField },
};

export const CREDIT_NOTE_REQUEST: RecordDescription<CreditNoteRequest> = {
  fields: {
    mode: oneOf(CREDIT_NOTE_MODES),
    lines: listOf(recordField(CREDIT_NOTE_LINE), { max: MAX_LINES }),
    backToStock: booleanField,
    reason: optionalText(300),
  },
  optional: ["lines", "backToStock"],
  rules: [
    (request) => {
      const lines = request.lines ?? [];
      if (request.mode === "LIGNES" && lines.length === 0) return [{ field: "lines", message: AT_LEAST_ONE_LINE }];
      if (hasDuplicate(lines.map((line) => line.lineId))) return [{ field: "lines", message: LINE_TWICE }];
      return [];
    },
  ],
};

export const PAYMENT_REQUEST: RecordDescription<PaymentRequest> = {
  fields: { paidOn: date2000, method: oneOf(PAYMENT_METHODS), amountCents: integerInRange(1, MAX_AMOUNT_CENTS) },
};

export const ISSUING_REQUEST: RecordDescription<IssuingRequest> = {
  fields: { updatedAt: instant, totalTtcCents: integerInRange(0, MAX_AMOUNT_CENTS) },
};

export const COUNTER_START: RecordDescription<CounterStart> = {
  fields: { lastNumber: integerInRange(0, 999_999) },
};

export function checkInvoiceInput(value: unknown): RecordCheck<InvoiceInput> {
  return checkRecord(value, INVOICE_INPUT);
}

export function checkDepositInput(value: unknown): RecordCheck<DepositInput> {
  return checkRecord(value, DEPOSIT_INPUT);
}

export function checkCreditNoteRequest(value: unknown): RecordCheck<CreditNoteRequest> {
  return checkRecord(value, CREDIT_NOTE_REQUEST);
}

export function checkPaymentRequest(value: unknown): RecordCheck<PaymentRequest> {
  return checkRecord(value, PAYMENT_REQUEST);
}

/** True for an invoice or deposit-invoice number ("F-2026-0001") or a credit-note number ("A-2026-0001"). */
export function isInvoiceNumber(text: string): boolean {
  return /^[FA]-[0-9]{4}-[0-9]{4,}$/.test(text);
}

/** File name of an invoice's PDF: "Facture-F-2026-0001.pdf", or "Avoir-A-2026-0001.pdf" for a credit note. */
export function invoiceAttachmentName(number: string): string {
  return `${number.startsWith("A-") ? "Avoir" : "Facture"}-${number}.pdf`;
}
