import { shortDate } from "../dates/date-texts";
import { OPERATION_NATURE_LABELS, type OperationNature } from "../vocabularies/sale-natures";

/** The legal mentions an invoice's preview and settings show. */

export const INVOICE_MENTIONS = {
  issueNotice: "Le numéro, la date d'émission et les mentions obligatoires sont ajoutés au moment où vous émettez.",
  sirenReminder: "Client professionnel sans SIREN : il sera obligatoire sur les factures à partir du 01/09/2027.",
  sirenRequiredFrom: "obligatoire sur les factures à partir du 01/09/2027",
  vatNumberRequired: "Votre numéro de TVA doit figurer sur la facture.",
  shareCapitalRequired: "Le capital de votre société doit figurer sur la facture.",
} as const;

/** "À réception" for 0 days, "1 jour" for one, otherwise the number and " jours". */
export function paymentDelayLabel(days: number): string {
  if (days === 0) return "À réception";
  return days === 1 ? "1 jour" : `${days} jours`;
}

/** "À payer sous : " and the delay in lower case, then ".": every invoice except credit notes. */
export function paymentDelayMention(days: number): string {
  return `À payer sous : ${paymentDelayLabel(days).toLowerCase()}.`;
}

export function operationNatureMention(nature: OperationNature): string {
  return OPERATION_NATURE_LABELS[nature];
}

/** "Date des travaux ou de la vente : " and the short date. */
export function operationDateMention(operationDate: string): string {
  return `Date des travaux ou de la vente : ${shortDate(operationDate)}`;
}

export function purchaseOrderMention(reference: string): string {
  return `Bon de commande : ${reference}`;
}

export function quoteReferenceMention(quoteNumber: string): string {
  return `Devis ${quoteNumber}`;
}

export function clientSirenMention(siren: string): string {
  return `SIREN ${siren}`;
}
