// What the frame's queue holds: local tasks, which the client runs itself when
// the delay is over, and server-held sends, which the service already holds
// back and which the queue can only cancel.

import type { ErrorContext } from "../api";
import type { QueueEntry } from "./queue";

export type { ErrorContext };

export type ToastTone = "ok" | "info";

/** The last e-mail sent for a quote or an invoice. */
export interface LastEmail {
  readonly at: string;
}

/** A quote or an invoice as far as the re-reads after an e-mail need it. */
export interface EmailedRecord {
  readonly id: string;
  readonly lastEmail?: LastEmail | null;
}

/**
 * A send the service holds back, with what the frame keeps to undo it: the
 * quote, invoice, document or folder and the e-mail form that was approved
 * (to reopen the form after a cancellation), or the received invoice whose
 * status was sent.
 */
export type HeldSend =
  | { readonly type: "quote"; readonly quote: EmailedRecord; readonly form: unknown }
  | { readonly type: "invoice"; readonly invoice: EmailedRecord; readonly form: unknown }
  | { readonly type: "document"; readonly doc: { readonly id: string }; readonly form: unknown }
  | { readonly type: "folder"; readonly folder: { readonly id: string }; readonly form: unknown }
  | { readonly type: "received"; readonly receivedId: string }
  | { readonly type: "action" };

export type HeldSendType = HeldSend["type"];

/** A local task as handed to `schedule`: the client runs it when the delay is over. */
export interface LocalTask<R = unknown> {
  readonly kind: "task";
  readonly id: string;
  /** Shown in the bar; "Envoi programmé" when none is given. */
  readonly label?: string;
  /** The service calls. Runs at most once, only if not cancelled within the delay. */
  readonly run: () => Promise<R>;
  /** The context of the error message shown when `run` fails; `general` by default. */
  readonly errorContext?: ErrorContext;
  // The callbacks are methods so that a task of any result type is a `LocalTask`.
  /** The toast shown (tone `ok`) when `run` succeeded; none when it gives nothing. */
  successToast?(result: R): string | null | undefined;
  /** After success: update an open view with the result. */
  onSuccess?(result: R): void;
  /** After a failure, once its message was shown. */
  onFailure?(error: unknown): void;
  /** For the invoice tasks: the invoice read again after a failure, to update an open view of it. */
  readonly rereadInvoiceOnFailure?: string;
}

/** A server-held send as handed to `schedule`. */
export interface HeldSendEntry {
  readonly kind: "held";
  /** The prepared action's id, or `recue-` and the `requestId` for a received-invoice status. */
  readonly id: string;
  readonly label?: string;
  readonly send: HeldSend;
}

/** What a feature hands to `schedule`. */
export type ScheduleRequest<R = unknown> = LocalTask<R> | HeldSendEntry;

/** An entry of the frame's queue, as the bar and the pending indications read it. */
export type ScheduledEntry =
  | (QueueEntry & { readonly kind: "task" })
  | (QueueEntry & { readonly kind: "held"; readonly send: HeldSend });
