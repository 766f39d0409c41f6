import { MAX_LINES } from "../amounts/bounds";
import { instant } from "../dates/instant";
import { integerInRange, nullable } from "../fields/basic-kinds";
import { uuid } from "../fields/record-identifiers";
import { optionalText } from "../fields/text-kinds";
import { checkRecord, listOf, type RecordCheck, type RecordDescription, recordField } from "./record-check";
import { SALE_LINE_INPUT, type SaleLineInput } from "./sale-line";

export const QUOTE_STATUSES = ["BROUILLON", "SIGNE", "ACCEPTE", "REFUSE", "REMPLACE", "ANNULE"] as const;
export type QuoteStatus = (typeof QUOTE_STATUSES)[number];

/** The status as shown: a signed quote is waiting (`EN_ATTENTE`) or past its validity (`EXPIRE`). */
export const QUOTE_DISPLAY_STATES = [
  "BROUILLON",
  "EN_ATTENTE",
  "EXPIRE",
  "ACCEPTE",
  "REFUSE",
  "REMPLACE",
  "ANNULE",
] as const;
export type QuoteDisplayState = (typeof QUOTE_DISPLAY_STATES)[number];

export const SIGN_BLOCKERS = [
  "SIGNATURE_MANQUANTE",
  "TAUX_A_CONFIRMER",
  "TVA_INDISPONIBLE",
  "SANS_CLIENT",
  "CLIENT_ANONYMISE",
  "SANS_LIGNE",
  "IDENTITE_MANQUANTE",
] as const;
export type SignBlocker = (typeof SIGN_BLOCKERS)[number];

/** A quote being drafted. */
export interface QuoteInput {
  readonly clientId: string | null;
  readonly site: string | null;
  readonly note: string | null;
  readonly validityDays: number;
  readonly depositBp: number | null;
  readonly lines: readonly SaleLineInput[];
}

/** A draft sent for synchronisation; `localDraftId` only while the service does not know it. */
export interface QuoteDraftSync extends QuoteInput {
  readonly editedAt: string;
  readonly baseEditedAt: string | null;
  readonly localDraftId?: string;
}

/** The version of the preview the owner read, sent to sign it. */
export interface SigningRequest {
  readonly updatedAt: string;
  readonly totalTtcCents: number;
}

const quoteFields = {
  clientId: nullable(uuid),
  site: optionalText(300, { multiline: true }),
  note: optionalText(1000, { multiline: true }),
  validityDays: integerInRange(1, 365),
  depositBp: nullable(integerInRange(1, 10000)),
  lines: listOf(recordField(SALE_LINE_INPUT), { max: MAX_LINES }),
};

export const QUOTE_INPUT: RecordDescription<QuoteInput> = { fields: quoteFields };

export const QUOTE_DRAFT_SYNC: RecordDescription<QuoteDraftSync> = {
  fields: { ...quoteFields, editedAt: instant, baseEditedAt: nullable(instant), localDraftId: uuid },
  optional: ["localDraftId"],
};

export const SIGNING_REQUEST: RecordDescription<SigningRequest> = {
  fields: { updatedAt: instant, totalTtcCents: integerInRange(0, 10_000_000_000) },
};

export function checkQuoteInput(value: unknown): RecordCheck<QuoteInput> {
  return checkRecord(value, QUOTE_INPUT);
}

/** True for a quote number: "D-", the four-digit year, "-" and at least four digits. */
export function isQuoteNumber(text: string): boolean {
  return /^D-[0-9]{4}-[0-9]{4,}$/.test(text);
}

/** File name of a quote's PDF: "Devis-D-2026-0001.pdf". */
export function quoteAttachmentName(number: string): string {
  return `Devis-${number}.pdf`;
}
