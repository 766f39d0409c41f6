// How an action is named in the list "À valider": its summary line by kind,
// and the names of the files it carries.

import { moneyText } from "../../rules/amounts/money";
import { type PreparedAction, recipientOf } from "./action-record";

/** "Devis-D-2026-0001.pdf". */
export const quoteAttachment = (number: string): string => `Devis-${number}.pdf`;

/** "Facture-F-2026-0001.pdf", or "Avoir-A-2026-0001.pdf" for a credit note. */
export const invoiceAttachment = (number: string): string =>
  `${number.startsWith("A-") ? "Avoir" : "Facture"}-${number}.pdf`;

const amount = (cents: number | undefined): string => moneyText(Number.isSafeInteger(cents) ? (cents as number) : 0);

export function actionSummary(action: PreparedAction): string {
  const { payload } = action;
  const who = recipientOf(payload);
  switch (action.kind) {
    case "QUOTE_EMAIL":
      return `Devis ${payload.quoteNumber ?? ""} à ${who} — ${amount(payload.totalTtcCents)} TTC`;
    case "INVOICE_EMAIL": {
      const number = payload.invoiceNumber ?? "";
      return `${number.startsWith("A-") ? "Avoir" : "Facture"} ${number} à ${who} — ${amount(payload.totalTtcCents)} TTC`;
    }
    case "INVOICE_REMINDER":
      return `Relance ${payload.step ?? ""}/3 · Facture ${payload.invoiceNumber ?? ""} à ${who} — ${amount(payload.balanceCents)} restant`;
    case "DOCUMENT_EMAIL":
      return `Document signé à ${who} — ${payload.fileName ?? ""}`;
    case "REQUEST_REPLY":
      return `Réponse à ${who} — ${payload.subject}`;
    case "DEPOT_EMAIL":
      return `${payload.variant === "RELANCE" ? "Rappel des pièces" : "Lien de dépôt"} à ${who} — ${payload.subject}`;
    case "EMAIL":
      return `Email à ${who} — ${payload.subject}`;
  }
}
