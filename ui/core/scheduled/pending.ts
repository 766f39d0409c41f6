// What the views read back from the queue: whether an operation is pending
// for the item they show. An item is pending while its id is in the queue or
// among the local tasks being run.

import type { HeldSend, HeldSendType, ScheduledEntry } from "./entries";
import { type InvoiceTaskKind, idPrefixes, invoiceTaskId, scheduledOperations } from "./operations";
import { isPending, pendingSuffixes, type QueueState } from "./queue";
import { invoiceProgressTexts } from "./texts";

type State = QueueState<ScheduledEntry>;

function recordIdOf(send: HeldSend): string | null {
  switch (send.type) {
    case "quote":
      return send.quote.id;
    case "invoice":
      return send.invoice.id;
    case "document":
      return send.doc.id;
    case "folder":
      return send.folder.id;
    case "received":
      return send.receivedId;
    case "action":
      return null;
  }
}

/** The ids of the quotes, invoices, documents, folders or received invoices with a send of that type queued. */
export function heldSendRecords(state: State, type: HeldSendType): string[] {
  const ids = new Set<string>();
  for (const entry of state.scheduled) {
    if (entry.kind !== "held" || entry.send.type !== type) continue;
    const id = recordIdOf(entry.send);
    if (id !== null) ids.add(id);
  }
  return [...ids];
}

export function hasHeldSend(state: State, type: HeldSendType, recordId: string): boolean {
  return heldSendRecords(state, type).includes(recordId);
}

const INVOICE_PROGRESS_ORDER: readonly InvoiceTaskKind[] = ["emission", "avoir", "correction", "paiement"];

/**
 * What an issued invoice's view shows in place of its state: the first pending
 * among issue, credit note, correction and payment, else a pending e-mail;
 * nothing when none is pending.
 */
export function invoiceProgress(state: State, invoiceId: string): string | null {
  for (const kind of INVOICE_PROGRESS_ORDER) {
    if (isPending(state, invoiceTaskId(kind, invoiceId))) return invoiceProgressTexts[kind];
  }
  return hasHeldSend(state, "invoice", invoiceId) ? invoiceProgressTexts.email : null;
}

/** The pending indications of each view, read from one state of the queue. */
export interface PendingIndications {
  /** `devis-signe`: the customer's acceptance of this quote. */
  quoteAcceptance(quoteId: string): boolean;
  /** `devis-signe`: an e-mail of this quote. */
  quoteEmail(quoteId: string): boolean;
  /** `facture-apercu`: the issue of this invoice. */
  invoiceIssue(invoiceId: string): boolean;
  /** `facture-emise`: the text shown while an operation or an e-mail of it is pending, or nothing. */
  invoiceProgress(invoiceId: string): string | null;
  /** `dossier`: an e-mail of this folder. */
  folderEmail(folderId: string): boolean;
  /** `document`: an e-mail of this document. */
  documentEmail(docId: string): boolean;
  /** `recue`: a status of this received invoice. */
  receivedStatus(receivedId: string): boolean;
  /** `frais`: the received invoices with a pending status. */
  receivedWithStatus(): string[];
  /** `recettes`: the receipt ids with a pending cancellation. */
  receiptCancellations(): string[];
  /** `declarer`: the period start of the pending declaration, or nothing. */
  declarationPeriod(): string | null;
  /** `banque-import`: the import ids with a pending withdrawal. */
  importWithdrawals(): string[];
  /** `banque-pointer`: the line ids with a pending match. */
  lineMatches(): string[];
  /** `banque-pointer`, `banque-dispo`: the match ids with a pending cancellation. */
  matchCancellations(): string[];
  /** `banque-dispo`: the declaration ids (and `tva`) whose payment is being noted. */
  markedPaid(): string[];
}

export function pendingIndications(state: State): PendingIndications {
  return {
    quoteAcceptance: (quoteId) => isPending(state, scheduledOperations.quoteAcceptance.id({ quoteId })),
    quoteEmail: (quoteId) => hasHeldSend(state, "quote", quoteId),
    invoiceIssue: (invoiceId) => isPending(state, invoiceTaskId("emission", invoiceId)),
    invoiceProgress: (invoiceId) => invoiceProgress(state, invoiceId),
    folderEmail: (folderId) => hasHeldSend(state, "folder", folderId),
    documentEmail: (docId) => hasHeldSend(state, "document", docId),
    receivedStatus: (receivedId) => hasHeldSend(state, "received", receivedId),
    receivedWithStatus: () => heldSendRecords(state, "received"),
    receiptCancellations: () => pendingSuffixes(state, idPrefixes.receiptCancel),
    declarationPeriod: () => pendingSuffixes(state, idPrefixes.declaration)[0] ?? null,
    importWithdrawals: () => pendingSuffixes(state, idPrefixes.bankWithdrawal),
    lineMatches: () => pendingSuffixes(state, idPrefixes.bankMatch),
    matchCancellations: () => pendingSuffixes(state, idPrefixes.bankUnmatch),
    markedPaid: () => pendingSuffixes(state, idPrefixes.markedPaid),
  };
}
