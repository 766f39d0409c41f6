// The frame's scheduled actions: every operation with outside or legal effect
// waits five seconds in the queue, with its cancel button, before it runs.
// Local tasks are run here when their delay is over; server-held sends are
// already held by the service and can only be cancelled. This class holds the
// queue, the local tasks and the timers of the re-reads after a send; the
// React provider only exposes it.

import { errorMessage } from "../api";
import type {
  EmailedRecord,
  ErrorContext,
  HeldSend,
  LocalTask,
  ScheduledEntry,
  ScheduleRequest,
  ToastTone,
} from "./entries";
import { labelOrDefault, type QueueState } from "./queue";
import { QueueStore } from "./queue-store";
import type { ScheduledActionsApi } from "./service";
import { scheduledTexts } from "./texts";

/**
 * The send form to reopen after a cancelled e-mail, with the values as they
 * were approved. Same shape as the frame's view records.
 */
export type SendViewRecord =
  | { readonly name: "devis-envoi"; readonly params: { readonly quote: EmailedRecord; readonly initial: unknown } }
  | {
      readonly name: "document-envoi";
      readonly params: { readonly doc: { readonly id: string }; readonly initial: unknown };
    }
  | {
      readonly name: "dossier-envoi";
      readonly params: { readonly folder: { readonly id: string }; readonly initial: unknown };
    }
  | { readonly name: "facture-envoi"; readonly params: { readonly invoice: EmailedRecord; readonly initial: unknown } };

/**
 * A quote, invoice or catalogue item just read again or returned by a task, as
 * the service gave it. An open view of it takes it in place: `devis-signe` of
 * that quote shows the fresh quote; `facture-apercu` or `facture-emise` of that
 * invoice becomes the view given by `invoiceViewFor` (the preview while still a
 * draft, else the issued view); `fiche` of that item shows the fresh item.
 */
export type FreshRecord =
  | { readonly type: "quote"; readonly id: string; readonly quote: object }
  | { readonly type: "invoice"; readonly id: string; readonly invoice: object }
  | { readonly type: "catalogItem"; readonly id: string; readonly item: object };

export interface ScheduledActionsDeps {
  readonly api: ScheduledActionsApi;
  /** The frame's toast: one message at a time, for 3 s. */
  readonly showToast: (text: string, tone: ToastTone) => void;
  /** Increments the refresh counter. */
  readonly bumpRefresh: () => void;
  /** The one sentence for a failure in a context; the API client's `errorMessage` by default. */
  readonly errorMessage?: (error: unknown, context: ErrorContext) => string;
  /** Opens a view (the send form after a cancelled e-mail). */
  readonly openView?: (view: SendViewRecord) => void;
  /** Lets an open view of a quote or invoice take its fresh version. */
  readonly updateOpenView?: (fresh: FreshRecord) => void;
}

/** Delays of the reads of a quote or invoice after its e-mail: 2.5 s, then 5 s and 10 s more. */
export const EMAIL_REREAD_DELAYS_MS = [2500, 5000, 10000] as const;
/** When the refresh counter is incremented again after a document or folder e-mail. */
export const SEND_REFRESH_DELAYS_MS = [2500, 6000] as const;
/** When the refresh counter is incremented again after a received-invoice status. */
export const STATUS_REFRESH_DELAYS_MS = [1500, 4000] as const;

interface QueuedTask {
  /** Runs the service calls; gives what to do once they succeeded. */
  readonly execute: () => Promise<() => void>;
  readonly errorContext: ErrorContext;
  readonly onFailure?: (error: unknown) => void;
  readonly rereadInvoice?: string;
}

function errorCode(error: unknown): unknown {
  return typeof error === "object" && error !== null ? (error as { code?: unknown }).code : undefined;
}

export class ScheduledActions {
  readonly #queue: QueueStore<ScheduledEntry>;
  /** local tasks: `id` → the task to run at the deadline. */
  readonly #tasks = new Map<string, QueuedTask>();
  readonly #timers = new Set<ReturnType<typeof setTimeout>>();
  #deps: ScheduledActionsDeps;

  constructor(deps: ScheduledActionsDeps, now?: () => number) {
    this.#deps = deps;
    this.#queue = new QueueStore<ScheduledEntry>({ onElapsed: (entry) => this.#elapsed(entry), now });
  }

  /** Replaces the frame's callbacks (the provider passes the latest ones). */
  setDeps(deps: ScheduledActionsDeps): void {
    this.#deps = deps;
  }

  readonly getState = (): QueueState<ScheduledEntry> => this.#queue.getState();
  readonly subscribe = (listener: () => void): (() => void) => this.#queue.subscribe(listener);
  readonly getClock = (): number => this.#queue.getClock();
  readonly subscribeClock = (listener: () => void): (() => void) => this.#queue.subscribeClock(listener);

  /**
   * Puts an operation in the queue for five seconds and returns its `id`.
   * Scheduling an `id` that is already queued replaces its entry.
   */
  schedule<R>(request: ScheduleRequest<R>): string {
    const deadline = this.#queue.nextDeadline();
    const label = labelOrDefault(request.label);
    if (request.kind === "task") {
      this.#tasks.set(request.id, this.#taskOf(request));
      this.#queue.add({ kind: "task", id: request.id, deadline, label });
    } else {
      this.#tasks.delete(request.id);
      this.#queue.add({ kind: "held", id: request.id, deadline, label, send: request.send });
    }
    return request.id;
  }

  /** "Annuler": takes the entry out at once; nothing happens if it already elapsed. */
  async cancel(id: string): Promise<void> {
    const entry = this.#queue.remove(id);
    if (!entry) return;
    if (entry.kind === "task") {
      this.#tasks.delete(id);
      this.#deps.showToast(scheduledTexts.taskCancelled, "info");
      return;
    }
    await this.#cancelHeld(id, entry.send);
  }

  /** One tick of the ticker (the ticker calls it every 200 ms while the queue is not empty). */
  tick(): void {
    this.#queue.tick();
  }

  /** The frame went away: the ticker and the pending re-reads stop, so unrun local tasks never run. */
  stop(): void {
    this.#queue.stop();
    for (const timer of this.#timers) clearTimeout(timer);
    this.#timers.clear();
  }

  resume(): void {
    this.#queue.resume();
  }

  #taskOf<R>(task: LocalTask<R>): QueuedTask {
    return {
      execute: async () => {
        const result = await task.run();
        return () => {
          const text = task.successToast?.(result);
          if (text) this.#deps.showToast(text, "ok");
          task.onSuccess?.(result);
        };
      },
      errorContext: task.errorContext ?? "general",
      onFailure: (error) => task.onFailure?.(error),
      rereadInvoice: task.rereadInvoiceOnFailure,
    };
  }

  #elapsed(entry: ScheduledEntry): void {
    if (entry.kind === "task") {
      // Taken out of the map before it runs, so that it runs at most once.
      const task = this.#tasks.get(entry.id);
      if (!task) return;
      this.#tasks.delete(entry.id);
      this.#queue.markRunning(entry.id);
      void this.#run(entry.id, task);
      return;
    }
    this.#deps.showToast(scheduledTexts.sent, "ok");
    this.#followSend(entry.send);
    this.#deps.bumpRefresh();
  }

  async #run(id: string, task: QueuedTask): Promise<void> {
    let succeeded: (() => void) | undefined;
    try {
      succeeded = await task.execute();
    } catch (error) {
      this.#deps.showToast(this.#message(error, task.errorContext), "info");
      if (task.rereadInvoice) void this.#rereadInvoice(task.rereadInvoice);
      try {
        task.onFailure?.(error);
      } finally {
        this.#finish(id);
      }
      return;
    }
    try {
      succeeded();
    } finally {
      this.#finish(id);
    }
  }

  #finish(id: string): void {
    this.#queue.markDone(id);
    this.#deps.bumpRefresh();
  }

  async #rereadInvoice(invoiceId: string): Promise<void> {
    try {
      const invoice = await this.#deps.api.invoice(invoiceId);
      this.#deps.updateOpenView?.({ type: "invoice", id: invoiceId, invoice });
    } catch {
      // The message of the failed task is already shown; the view keeps what it has.
    }
  }

  async #cancelHeld(id: string, send: HeldSend): Promise<void> {
    const { api, showToast, bumpRefresh } = this.#deps;
    switch (send.type) {
      case "quote":
      case "invoice":
      case "document":
      case "folder": {
        try {
          await api.cancelAction(id);
        } catch (error) {
          showToast(this.#cancelFailure(error), "info");
          if (send.type === "quote" || send.type === "invoice") this.#followEmail(send);
          return;
        }
        // Once stopped nothing leaves; a failed rejection only leaves the action listed.
        await api.rejectAction(id).catch(() => undefined);
        showToast(scheduledTexts.emailCancelled, "info");
        this.#deps.openView?.(sendViewOf(send));
        return;
      }
      case "received": {
        try {
          await api.cancelReceivedStatus(send.receivedId);
          showToast(scheduledTexts.statusCancelled, "info");
        } catch (error) {
          showToast(this.#message(error, "recues"), "info");
        }
        bumpRefresh();
        return;
      }
      case "action": {
        try {
          await api.cancelAction(id);
          showToast(scheduledTexts.actionCancelled, "info");
        } catch (error) {
          showToast(this.#cancelFailure(error), "info");
        }
        bumpRefresh();
        return;
      }
    }
  }

  #message(error: unknown, context: ErrorContext): string {
    return (this.#deps.errorMessage ?? errorMessage)(error, context);
  }

  #cancelFailure(error: unknown): string {
    return errorCode(error) === "TROP_TARD" ? scheduledTexts.tooLate : scheduledTexts.cancelFailed;
  }

  /** After a send left: the re-reads and refreshes that let the views show it. */
  #followSend(send: HeldSend): void {
    switch (send.type) {
      case "quote":
      case "invoice":
        this.#followEmail(send);
        return;
      case "document":
      case "folder":
        for (const delay of SEND_REFRESH_DELAYS_MS) this.#later(delay, () => this.#deps.bumpRefresh());
        return;
      case "received":
        for (const delay of STATUS_REFRESH_DELAYS_MS) this.#later(delay, () => this.#deps.bumpRefresh());
        return;
      case "action":
        return;
    }
  }

  /**
   * Reads the quote or invoice again 2.5 s later, then 5 s and 10 s more while
   * its `lastEmail` is still absent or has the `at` it had when scheduled.
   */
  #followEmail(send: Extract<HeldSend, { type: "quote" | "invoice" }>): void {
    const record = send.type === "quote" ? send.quote : send.invoice;
    const sentBefore = record.lastEmail?.at ?? null;
    const read = async (step: number): Promise<void> => {
      let changed = false;
      try {
        const fresh =
          send.type === "quote" ? await this.#deps.api.quote(record.id) : await this.#deps.api.invoice(record.id);
        this.#deps.updateOpenView?.(
          send.type === "quote"
            ? { type: "quote", id: record.id, quote: fresh }
            : { type: "invoice", id: record.id, invoice: fresh },
        );
        const at = lastEmailAt(fresh);
        changed = at !== null && at !== sentBefore;
      } catch {
        // A failed read counts as "not changed yet".
      }
      const next = EMAIL_REREAD_DELAYS_MS[step + 1];
      if (!changed && next !== undefined) this.#later(next, () => read(step + 1));
    };
    this.#later(EMAIL_REREAD_DELAYS_MS[0], () => read(0));
  }

  #later(delay: number, action: () => unknown): void {
    const timer = setTimeout(() => {
      this.#timers.delete(timer);
      void action();
    }, delay);
    this.#timers.add(timer);
  }
}

function sendViewOf(send: Extract<HeldSend, { type: "quote" | "invoice" | "document" | "folder" }>): SendViewRecord {
  switch (send.type) {
    case "quote":
      return { name: "devis-envoi", params: { quote: send.quote, initial: send.form } };
    case "invoice":
      return { name: "facture-envoi", params: { invoice: send.invoice, initial: send.form } };
    case "document":
      return { name: "document-envoi", params: { doc: send.doc, initial: send.form } };
    case "folder":
      return { name: "dossier-envoi", params: { folder: send.folder, initial: send.form } };
  }
}

/** The `at` of a record's `lastEmail`, or nothing when it has none. */
function lastEmailAt(record: object): string | null {
  const lastEmail = (record as { lastEmail?: unknown }).lastEmail;
  if (typeof lastEmail !== "object" || lastEmail === null) return null;
  const at = (lastEmail as { at?: unknown }).at;
  return typeof at === "string" ? at : null;
}

/** The view an open view of an invoice becomes once the invoice was read again. */
export function invoiceViewFor(
  invoice: object & { readonly id: string; readonly status?: unknown },
):
  | { readonly name: "facture-apercu"; readonly params: { readonly id: string } }
  | { readonly name: "facture-emise"; readonly params: { readonly invoice: object } } {
  return invoice.status === "BROUILLON"
    ? { name: "facture-apercu", params: { id: invoice.id } }
    : { name: "facture-emise", params: { invoice } };
}
