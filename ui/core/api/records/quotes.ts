// Records of quotes as they travel to and from the service.

import type { Id } from "../declare";

export type Unit = "PIECE" | "HEURE" | "JOUR" | "M2" | "M3" | "METRE" | "KG" | "LITRE" | "FORFAIT";

export interface QuoteLine {
  catalogItemId: Id | null;
  label: string;
  unit: Unit;
  qtyMilli: number;
  unitPriceCents: number;
  vatCategory: string;
}

/** What a quote draft holds and what the service receives. */
export interface QuoteInput {
  clientId: Id | null;
  site: string | null;
  note: string | null;
  validityDays: number;
  depositBp: number | null;
  lines: QuoteLine[];
}

/** The part of a local quote draft that `syncQuote` sends. */
export interface QuoteDraftToSync {
  localDraftId: string;
  quoteId: Id | null;
  input: QuoteInput;
  baseEditedAt: string | null;
}

/** What `syncQuote` reads back: the quote's identity and version. */
export interface SyncedQuote {
  id: Id;
  editedAt: string;
  [member: string]: unknown;
}

/** The answer of `acceptQuote`. */
export interface AcceptResult {
  alreadyAccepted: boolean;
  reserved: { label: string; unit: Unit; qtyMilli: number }[];
  toOrder: { label: string; unit: Unit; missingMilli: number }[];
  folderId: Id | null;
}

/** The answer of `quoteEmailDraft`. */
export interface QuoteEmailDraft {
  quoteNumber: string;
  to: string;
  toName: string | null;
  subject: string;
  text: string;
  totalTtcCents: number;
  attachmentName: string;
}

/** The body of `prepareQuoteEmail`. */
export interface QuoteEmailRequest {
  to: string;
  subject: string;
  text: string;
  saveEmailOnClient: boolean;
}

/** An e-mail prepared as an action, to approve with its hash. */
export interface PreparedEmail {
  actionId: Id;
  payloadSha256: string;
}

/** The version shown in a preview, sent back by signing and issuing. */
export interface ShownVersion {
  updatedAt: string;
  totalTtcCents: number;
}
