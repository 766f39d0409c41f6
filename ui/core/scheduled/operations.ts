// The table of scheduled operations: for each one, the id of its queue entry,
// its label in the bar and, for local tasks, the context of its error message
// and its toast on success. A feature schedules an operation with its row:
//
//   schedule(scheduledOperations.receiptCancel.entry({ receiptId, run: () => api.cancelReceipt(receiptId) }));
//
// A new scheduled operation is a new row here, so that every id and label
// stays in this one declaration.

import type { EmailedRecord, ErrorContext, HeldSend, HeldSendEntry, LocalTask } from "./entries";
import { DEFAULT_LABEL } from "./queue";

/** What the feature supplies for a local task when it schedules it. */
export interface TaskImpl<R> {
  /** The service calls; its result feeds the toast on success and `onSuccess`. */
  run: () => Promise<R>;
  /** After success: update an open view with the result. */
  onSuccess?: (result: R) => void;
  /** After a failure, once its message was shown. */
  onFailure?: (error: unknown) => void;
}

export interface TaskRow<P extends object, R> {
  readonly kind: "task";
  readonly id: (params: P) => string;
  readonly label: (params: P) => string;
  readonly errorContext: ErrorContext;
  readonly successToast: (result: R, params: P) => string;
  /** The local task to schedule, from the row's parameters and the feature's calls. */
  readonly entry: (input: P & TaskImpl<R>) => LocalTask<R>;
}

export interface HeldRow<P extends object> {
  readonly kind: "held";
  readonly id: (params: P) => string;
  readonly label: (params: P) => string;
  /** The server-held send to schedule once the service holds it. */
  readonly entry: (params: P) => HeldSendEntry;
}

type Text<A extends unknown[]> = string | ((...args: A) => string);

function textOf<A extends unknown[]>(text: Text<A>, ...args: A): string {
  return typeof text === "string" ? text : text(...args);
}

function localTask<P extends object, R = unknown>(row: {
  id: (params: P) => string;
  label: Text<[P]>;
  errorContext: ErrorContext;
  successToast: Text<[R, P]>;
  /** The invoice tasks: after a failure the invoice is read again. */
  rereadInvoice?: (params: P) => string;
}): TaskRow<P, R> {
  const label = (params: P) => textOf(row.label, params);
  const successToast = (result: R, params: P) => textOf(row.successToast, result, params);
  return {
    kind: "task",
    id: row.id,
    label,
    errorContext: row.errorContext,
    successToast,
    entry: (input) => ({
      kind: "task",
      id: row.id(input),
      label: label(input),
      run: input.run,
      errorContext: row.errorContext,
      successToast: (result) => successToast(result, input),
      onSuccess: input.onSuccess,
      onFailure: input.onFailure,
      rereadInvoiceOnFailure: row.rereadInvoice?.(input),
    }),
  };
}

function heldSend<P extends object>(row: {
  id: (params: P) => string;
  label: Text<[P]>;
  send: (params: P) => HeldSend;
}): HeldRow<P> {
  const label = (params: P) => textOf(row.label, params);
  return {
    kind: "held",
    id: row.id,
    label,
    entry: (params) => ({ kind: "held", id: row.id(params), label: label(params), send: row.send(params) }),
  };
}

const randomId = () => crypto.randomUUID();

/** The kinds of the invoice tasks, as they appear in their ids. */
export type InvoiceTaskKind = "emission" | "avoir" | "correction" | "paiement";

/** `facture-`, the kind, a hyphen and the invoice id. */
export function invoiceTaskId(kind: InvoiceTaskKind, invoiceId: string): string {
  return `facture-${kind}-${invoiceId}`;
}

/** The id prefixes that the pending indications look for. */
export const idPrefixes = {
  quoteAcceptance: "devis-accord-",
  receivedStatus: "recue-",
  receiptCancel: "recette-annul-",
  declaration: "declaration-",
  bankWithdrawal: "banque-retrait-",
  bankMatch: "banque-ligne-",
  bankUnmatch: "banque-annul-",
  markedPaid: "banque-paye-",
} as const;

/** A document or invoice number in a toast: nothing when the service gave none. */
const numberText = (result: { number?: string | null }) => result.number ?? "";

interface ActionEmail {
  /** The prepared action the service holds. */
  actionId: string;
  /** The e-mail form as it was approved, reopened when the send is cancelled. */
  form: unknown;
}

interface InvoiceTask {
  invoiceId: string;
}

/**
 * A local task on one invoice: its id from the kind, its errors worded for an
 * invoice, and the invoice read again after a failure.
 */
function invoiceTask<P extends InvoiceTask, R = unknown>(
  kind: InvoiceTaskKind,
  row: { label: Text<[P]>; successToast: Text<[R, P]> },
): TaskRow<P, R> {
  return localTask<P, R>({
    id: (p) => invoiceTaskId(kind, p.invoiceId),
    label: row.label,
    errorContext: "facture",
    successToast: row.successToast,
    rereadInvoice: (p) => p.invoiceId,
  });
}

export const scheduledOperations = {
  /** A prepared action approved in the approvals view (`verifier`); the frame also opens `actions`. */
  preparedAction: heldSend({
    id: (p: { actionId: string }) => p.actionId,
    label: DEFAULT_LABEL,
    send: () => ({ type: "action" }),
  }),

  /** A stock reception or recount (`saisie`): `reception` or `recount`, which answer the item. */
  stockEntry: localTask<object, object>({
    id: (_: object) => `stock-${randomId()}`,
    label: "Enregistrement programmé",
    errorContext: "general",
    successToast: "Enregistré.",
  }),

  /** A customer's acceptance of a quote (`devis-signe`): `acceptQuote`, then `quote`. */
  quoteAcceptance: localTask({
    id: (p: { quoteId: string }) => `${idPrefixes.quoteAcceptance}${p.quoteId}`,
    label: "Accord programmé",
    errorContext: "general",
    successToast: (result: { alreadyAccepted?: boolean | null }) =>
      result.alreadyAccepted ? "Ce devis était déjà accepté." : "Accord du client enregistré.",
  }),

  /** A quote e-mail (`devis-envoi`); the frame opens `devis-signe`. */
  quoteEmail: heldSend({
    id: (p: ActionEmail & { quote: EmailedRecord }) => p.actionId,
    label: "Envoi du devis programmé",
    send: (p: ActionEmail & { quote: EmailedRecord }) => ({ type: "quote", quote: p.quote, form: p.form }),
  }),

  /** A document e-mail (`document-envoi`); the frame opens `document`. */
  documentEmail: heldSend({
    id: (p: ActionEmail & { doc: { id: string } }) => p.actionId,
    label: "Envoi du document programmé",
    send: (p: ActionEmail & { doc: { id: string } }) => ({ type: "document", doc: p.doc, form: p.form }),
  }),

  /** A folder e-mail (`dossier-envoi`); the frame opens `dossier`. */
  folderEmail: heldSend({
    id: (p: ActionEmail & { folder: { id: string } }) => p.actionId,
    label: "Envoi du lien programmé",
    send: (p: ActionEmail & { folder: { id: string } }) => ({ type: "folder", folder: p.folder, form: p.form }),
  }),

  /** Issuing an invoice (`facture-apercu`): `issueInvoice` with `updatedAt` and `totalTtcCents`. */
  invoiceIssue: invoiceTask<InvoiceTask & { route?: string | null }, { number?: string | null }>("emission", {
    label: (p) =>
      p.route === "PLATEFORME" || p.route === "A_VERIFIER"
        ? "Émission et envoi par la plateforme dans 5 s"
        : "Émission programmée",
    successToast: (result) => `Facture ${numberText(result)} émise.`,
  }),

  /** A credit note (`facture-avoir`): `creditNote`; the frame opens `facture-emise` of the invoice at once. */
  creditNote: invoiceTask<InvoiceTask, { number?: string | null }>("avoir", {
    label: "Avoir programmé",
    successToast: (result) => `Avoir ${numberText(result)} émis.`,
  }),

  /** A correction (`facture-emise`): `correctInvoice`. */
  invoiceCorrection: invoiceTask<InvoiceTask>("correction", {
    label: "Correction programmée",
    successToast: "Avoir émis. Copie prête à corriger.",
  }),

  /** A payment (`facture-paye`): `recordPayment`; the frame opens `facture-emise` at once. */
  payment: invoiceTask<InvoiceTask>("paiement", {
    label: "Paiement programmé",
    successToast: "Paiement enregistré.",
  }),

  /** An invoice or credit-note e-mail (`facture-envoi`); the frame opens `facture-emise`. */
  invoiceEmail: heldSend({
    id: (p: ActionEmail & { invoice: EmailedRecord & { kind?: string | null } }) => p.actionId,
    label: (p) => (p.invoice.kind === "AVOIR" ? "Envoi de l'avoir programmé" : "Envoi de la facture programmé"),
    send: (p) => ({ type: "invoice", invoice: p.invoice, form: p.form }),
  }),

  /**
   * A received-invoice status (`recue`, `frais`), scheduled once `sendReceivedStatus`
   * answered its `requestId`.
   */
  receivedStatus: heldSend({
    id: (p: { requestId: string; receivedId: string; status: string }) => `${idPrefixes.receivedStatus}${p.requestId}`,
    label: (p) =>
      p.status === "VALIDEE"
        ? "Validation envoyée dans 5 secondes"
        : p.status === "PAYEE"
          ? "Paiement envoyé dans 5 secondes"
          : "Refus envoyé dans 5 secondes",
    send: (p) => ({ type: "received", receivedId: p.receivedId }),
  }),

  /** A new receipt (`recette-ajout`): `addReceipt`; the frame opens `recettes` at once. */
  receiptAdd: localTask({
    id: (_: object) => `recette-${randomId()}`,
    label: "Recette programmée",
    errorContext: "chiffres",
    successToast: "Recette ajoutée.",
  }),

  /** A receipt cancellation (`recettes`): `cancelReceipt`. */
  receiptCancel: localTask({
    id: (p: { receiptId: string }) => `${idPrefixes.receiptCancel}${p.receiptId}`,
    label: "Annulation programmée",
    errorContext: "chiffres",
    successToast: "Écriture annulée.",
  }),

  /** A declaration (`declarer`): `declare`. */
  declaration: localTask({
    id: (p: { periodStart: string }) => `${idPrefixes.declaration}${p.periodStart}`,
    label: "Déclaration notée dans 5 secondes",
    errorContext: "chiffres",
    successToast: "Noté comme déclaré.",
  }),

  /** A bank statement import (`banque-import`): `bankImport`. */
  bankImport: localTask({
    id: (_: object) => `banque-import-${randomId()}`,
    label: "Import programmé",
    errorContext: "banque",
    successToast: "Relevé importé.",
  }),

  /** An import withdrawal (`banque-import`): `withdrawBankImport`. */
  bankWithdrawal: localTask({
    id: (p: { importId: string }) => `${idPrefixes.bankWithdrawal}${p.importId}`,
    label: "Retrait programmé",
    errorContext: "banque",
    successToast: "Relevé retiré.",
  }),

  /** A bank line match (`banque-pointer`): `matchBankLine`. */
  bankMatch: localTask({
    id: (p: { lineId: string; kind: string }) => `${idPrefixes.bankMatch}${p.lineId}`,
    label: (p) => (p.kind === "IGNOREE" ? "Opération ignorée dans 5 secondes" : "Pointage programmé"),
    errorContext: "banque",
    successToast: (_result: unknown, p) => (p.kind === "IGNOREE" ? "Opération ignorée." : "Pointé."),
  }),

  /** A match cancellation (`banque-pointer`, `banque-dispo`): `unmatchBank`. */
  bankUnmatch: localTask({
    id: (p: { matchId: string; from: "banque-pointer" | "banque-dispo" }) => `${idPrefixes.bankUnmatch}${p.matchId}`,
    label: "Annulation programmée",
    errorContext: "banque",
    successToast: (_result: unknown, p) => (p.from === "banque-dispo" ? "Paiement noté annulé." : "Pointage annulé."),
  }),

  /** Contributions marked paid (`banque-dispo`): `urssafPaid`. */
  contributionsPaid: localTask({
    id: (p: { declarationId: string }) => `${idPrefixes.markedPaid}${p.declarationId}`,
    label: "Paiement noté dans 5 secondes",
    errorContext: "banque",
    successToast: "Noté comme payé.",
  }),

  /** VAT marked paid (`banque-dispo`): `vatPaid`. */
  vatPaid: localTask({
    id: (_: object) => `${idPrefixes.markedPaid}tva`,
    label: "Paiement noté dans 5 secondes",
    errorContext: "banque",
    successToast: "TVA notée payée.",
  }),
};
