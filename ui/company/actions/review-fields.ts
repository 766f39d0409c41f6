// What the review "Vérifier avant envoi" shows of an action: its fields by
// kind, the text as it will leave (the folder link in place of its marker),
// and which buttons it offers.

import { moneyText } from "../../rules/amounts/money";
import { slotText } from "../../rules/dates/date-texts";
import { FOLDER_LINK_MARKER } from "../../rules/records/email-records";
import type { PreparedAction } from "./action-record";
import { invoiceAttachment, quoteAttachment } from "./action-summary";

export interface ReviewField {
  readonly label: string;
  readonly value: string;
  /** Figures style (amounts). */
  readonly amount?: boolean;
}

const money = (cents: number | undefined): string => moneyText(Number.isSafeInteger(cents) ? (cents as number) : 0);

export function reviewFields(action: PreparedAction): ReviewField[] {
  const { payload } = action;
  const fields: ReviewField[] = [
    { label: "Pour :", value: payload.toName ? `${payload.toName} — ${payload.to}` : payload.to },
    { label: "Objet :", value: payload.subject },
  ];
  switch (action.kind) {
    case "QUOTE_EMAIL":
      fields.push({ label: "Pièce jointe :", value: quoteAttachment(payload.quoteNumber ?? "") });
      fields.push({ label: "Montant :", value: `${money(payload.totalTtcCents)} TTC`, amount: true });
      break;
    case "INVOICE_EMAIL":
      fields.push({ label: "Pièce jointe :", value: invoiceAttachment(payload.invoiceNumber ?? "") });
      fields.push({ label: "Montant :", value: `${money(payload.totalTtcCents)} TTC`, amount: true });
      break;
    case "DOCUMENT_EMAIL":
      fields.push({ label: "Pièce jointe :", value: payload.fileName ?? "" });
      break;
    case "REQUEST_REPLY":
      if (payload.slot) {
        const { date, debut, fin, jours } = payload.slot;
        fields.push({ label: "Créneau proposé :", value: slotText(date, debut, fin, jours) });
      }
      break;
    case "INVOICE_REMINDER":
      fields.push({ label: "Pièce jointe :", value: invoiceAttachment(payload.invoiceNumber ?? "") });
      fields.push({ label: "Reste à payer :", value: money(payload.balanceCents), amount: true });
      break;
    default:
      break;
  }
  return fields;
}

/** A deposit e-mail whose link is no longer valid. */
export function linkGone(action: PreparedAction): boolean {
  return action.kind === "DEPOT_EMAIL" && !action.linkUrl;
}

/** The text as it will leave: for a deposit e-mail, the link in place of the marker. */
export function textToSend(action: PreparedAction): string {
  const { text } = action.payload;
  if (action.kind !== "DEPOT_EMAIL" || !action.linkUrl) return text;
  return text.split(FOLDER_LINK_MARKER).join(action.linkUrl);
}

/** The review lets the owner adjust e-mails, reminders and deposit e-mails with a valid link. */
export function canAdjust(action: PreparedAction): boolean {
  if (action.kind === "DEPOT_EMAIL") return !linkGone(action);
  return action.kind === "EMAIL" || action.kind === "INVOICE_REMINDER";
}

export function canApprove(action: PreparedAction): boolean {
  return !linkGone(action);
}
