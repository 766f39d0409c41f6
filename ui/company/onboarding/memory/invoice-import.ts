// Reading old invoices to fill the memory: the first two files only, each
// too heavy, refused or unreadable one named in its message; the budget and
// any unavailability stop the reading.

import { ApiError } from "../../../core/api";
import type { Extraction } from "../../../rules/memory/merge-extractions";
import { memoryTexts as t } from "./memory-texts";

export const MAX_INVOICE_FILES = 2;
export const MAX_INVOICE_BYTES = 5_242_880;

export interface InvoiceFile {
  readonly name: string;
  readonly size: number;
}

/** What `proposeMemory` answers. */
export type Proposal =
  | { readonly ok: true; readonly extraction: Extraction }
  | { readonly ok: false; readonly reason: string };

export interface InvoiceReading {
  readonly messages: readonly string[];
  readonly extractions: readonly Extraction[];
}

export async function readInvoices<F extends InvoiceFile>(
  files: readonly F[],
  propose: (file: F) => Promise<Proposal>,
): Promise<InvoiceReading> {
  const messages: string[] = [];
  const extractions: Extraction[] = [];
  if (files.length > MAX_INVOICE_FILES) messages.push(t.twoAtMost);
  for (const file of files.slice(0, MAX_INVOICE_FILES)) {
    if (file.size > MAX_INVOICE_BYTES) {
      messages.push(t.tooHeavy(file.name));
      continue;
    }
    let proposal: Proposal;
    try {
      proposal = await propose(file);
    } catch (failure) {
      const status = failure instanceof ApiError ? failure.status : null;
      if (status === 415) {
        messages.push(t.notAPdf(file.name));
        continue;
      }
      if (status === 413) {
        messages.push(t.tooHeavy(file.name));
        continue;
      }
      messages.push(t.unavailable);
      break;
    }
    if (proposal.ok) {
      extractions.push(proposal.extraction);
    } else if (proposal.reason === "PAS_UNE_FACTURE") {
      messages.push(t.notAnInvoice(file.name));
    } else if (proposal.reason === "ILLISIBLE") {
      messages.push(t.unreadable(file.name));
    } else if (proposal.reason === "BUDGET") {
      messages.push(t.budget);
      break;
    } else {
      messages.push(t.unavailable);
      break;
    }
  }
  return { messages, extractions };
}
