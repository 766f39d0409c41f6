// The invoice editor's saves, apart from the screen: a save 800 ms after the
// last change, saves chained one after the other and sent straight to the
// service, the save status and the warning, and what the buttons wait for.

import { errorMessage } from "../../core/api";
import type { InvoiceInput } from "../../rules/records/invoice-records";
import { buildInvoiceInput, type InvoiceForm } from "./invoice-form";

export const AUTOSAVE_DELAY_MS = 800;

/** The statuses of the quote editor, without `local`: an invoice draft lives on the service only. */
export type InvoiceSaveStatus = "saved" | "saving" | "incomplete" | "error";

export interface AutosaveState {
  readonly status: InvoiceSaveStatus;
  readonly warning: string | null;
}

export type SaveInvoice = (input: InvoiceInput) => Promise<unknown>;

export class InvoiceAutosave {
  #state: AutosaveState = { status: "saved", warning: null };
  #form: InvoiceForm;
  #changed = false;
  #timer: ReturnType<typeof setTimeout> | null = null;
  #chain: Promise<boolean> = Promise.resolve(true);
  #closed = false;
  readonly #listeners = new Set<(state: AutosaveState) => void>();

  constructor(
    private readonly save: SaveInvoice,
    form: InvoiceForm,
  ) {
    this.#form = form;
  }

  get state(): AutosaveState {
    return this.#state;
  }

  subscribe(listener: (state: AutosaveState) => void): () => void {
    this.#listeners.add(listener);
    return () => this.#listeners.delete(listener);
  }

  /** Shows a message in the warning area (the catalogue could not be read, a deletion failed). */
  warn(message: string | null): void {
    this.#set({ ...this.#state, warning: message });
  }

  /** A change by the owner: kept, saved 800 ms after the last one. */
  change(form: InvoiceForm): void {
    this.#form = form;
    this.#changed = true;
    this.#clearTimer();
    if (this.#closed) return;
    this.#timer = setTimeout(() => {
      this.#timer = null;
      void this.#enqueue();
    }, AUTOSAVE_DELAY_MS);
  }

  /**
   * What the buttons wait for: a save now when something changed or the last
   * one did not succeed, else the running one. True when the draft is saved.
   */
  flush(): Promise<boolean> {
    this.#clearTimer();
    if (this.#changed || this.#state.status !== "saved") return this.#enqueue();
    return this.#chain;
  }

  /** Waits for the running save, whatever its outcome. */
  settled(): Promise<void> {
    this.#clearTimer();
    return this.#chain.then(() => undefined);
  }

  /** Whether the form can be sent as it is. */
  buildable(): boolean {
    return buildInvoiceInput(this.#form) !== null;
  }

  close(): void {
    this.#closed = true;
    this.#clearTimer();
  }

  #enqueue(): Promise<boolean> {
    this.#chain = this.#chain.then(() => this.#saveNow());
    return this.#chain;
  }

  async #saveNow(): Promise<boolean> {
    this.#changed = false;
    const input = buildInvoiceInput(this.#form);
    if (input === null) {
      this.#set({ ...this.#state, status: "incomplete" });
      return false;
    }
    this.#set({ ...this.#state, status: "saving" });
    try {
      await this.save(input);
    } catch (failure) {
      this.#set({ status: "error", warning: errorMessage(failure, "facture") });
      return false;
    }
    // A change typed meanwhile keeps the status at "saving" until its own save.
    const status = this.#changed ? this.#state.status : this.#state.status === "saving" ? "saved" : this.#state.status;
    this.#set({ status, warning: null });
    return !this.#changed;
  }

  #clearTimer(): void {
    if (this.#timer !== null) clearTimeout(this.#timer);
    this.#timer = null;
  }

  #set(state: AutosaveState): void {
    this.#state = state;
    for (const listener of this.#listeners) listener(state);
  }
}
