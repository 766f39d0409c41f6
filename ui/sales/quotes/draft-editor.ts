// The editor's work on its draft, apart from the screen: autosave 800 ms
// after the last change, saves chained one after the other, the engine run
// after each save, the status read back from the store, and the decisions of
// "Voir et signer", the way back and deleting.

import { errorMessage } from "../../core/api";
import {
  type DeviceSession,
  draftSaveFailureMessage,
  draftStatusLine,
  type LocalDraft,
  removeDraft,
  saveLocalEdit,
  syncAfterEdit,
} from "../../core/store";
import { buildQuoteInput, type QuoteForm } from "./quote-form";
import { editorTexts, type SaveStatus } from "./quote-texts";

export const AUTOSAVE_DELAY_MS = 800;

export interface DraftEditorState {
  readonly status: SaveStatus;
  readonly warning: string | null;
  /** The draft notice shown under the status (never the `dirty` one, which the status says). */
  readonly notice: string | null;
  readonly localDraftId: string;
  readonly quoteId: string | null;
  /** "Voir et signer", back or delete is running. */
  readonly busy: boolean;
}

export interface DraftEditorHost {
  readonly session: DeviceSession;
  readonly discardQuote: (quoteId: string) => Promise<void>;
  readonly now: () => number;
  readonly online: () => boolean;
}

export interface DraftEditorStart {
  readonly localDraftId: string;
  readonly quoteId: string | null;
  readonly baseEditedAt: string | null;
  readonly status: "local" | "saved";
  readonly draft: LocalDraft | null;
}

/** What the three actions end in. */
export type ActionOutcome =
  | { readonly kind: "preview"; readonly quoteId: string }
  | { readonly kind: "back" }
  | { readonly kind: "discarded" }
  | { readonly kind: "stay" };

const DIRTY_NOTICE = draftStatusLine({ state: "A_SYNCHRONISER", problem: null, copyOf: null, dirty: true });

/** The draft notice of the editor: the notice table, without the `dirty` line. */
export function editorNotice(draft: LocalDraft | null | undefined): string | null {
  if (!draft) return null;
  const line = draftStatusLine(draft);
  return line === DIRTY_NOTICE ? null : line;
}

export class DraftEditor {
  #state: DraftEditorState;
  #form: QuoteForm;
  #changed = false;
  #timer: ReturnType<typeof setTimeout> | null = null;
  #chain: Promise<void> = Promise.resolve();
  readonly #baseEditedAt: string | null;
  readonly #listeners = new Set<(state: DraftEditorState) => void>();
  /** The device has (or had) a draft of this quote: one that goes missing was replaced. */
  #kept: boolean;

  constructor(
    private readonly host: DraftEditorHost,
    start: DraftEditorStart,
    form: QuoteForm,
  ) {
    this.#form = form;
    this.#baseEditedAt = start.baseEditedAt;
    this.#kept = start.draft !== null;
    this.#state = {
      status: start.status,
      warning: null,
      notice: editorNotice(start.draft),
      localDraftId: start.localDraftId,
      quoteId: start.quoteId,
      busy: false,
    };
  }

  get state(): DraftEditorState {
    return this.#state;
  }

  get changed(): boolean {
    return this.#changed;
  }

  subscribe(listener: (state: DraftEditorState) => void): () => void {
    this.#listeners.add(listener);
    return () => this.#listeners.delete(listener);
  }

  #set(change: Partial<DraftEditorState>): void {
    this.#state = { ...this.#state, ...change };
    for (const listener of this.#listeners) listener(this.#state);
  }

  /** Runs `work` after everything queued before it; gives its end. */
  #queue(work: () => Promise<void>): Promise<void> {
    const next = this.#chain.then(work, work);
    this.#chain = next.catch(() => undefined);
    return next;
  }

  /** The form as it now is, without marking it changed (loading data). */
  load(form: QuoteForm): void {
    this.#form = form;
  }

  /** A change made by the user: marks the form changed and saves 800 ms after the last one. */
  change(form: QuoteForm): void {
    this.#form = form;
    this.#changed = true;
    if (this.#timer !== null) clearTimeout(this.#timer);
    this.#timer = setTimeout(() => {
      this.#timer = null;
      if (this.#changed) void this.save();
    }, AUTOSAVE_DELAY_MS);
  }

  /** Shows a warning of the screen's own (a failed read). */
  warn(message: string | null): void {
    this.#set({ warning: message });
  }

  /** After opening with a local draft while online: one engine pass, then the status from the store. */
  syncOnOpening(): Promise<void> {
    return this.#queue(async () => {
      await this.host.session.engine.run();
      await this.#refresh();
    });
  }

  /** The store changed (the engine sent or gave up the draft): read the status again. */
  storeChanged(): Promise<void> {
    return this.#queue(() => this.#refresh());
  }

  /** Saves now, after any save already running. */
  save(): Promise<void> {
    if (this.#timer !== null) {
      clearTimeout(this.#timer);
      this.#timer = null;
    }
    return this.#queue(() => this.#save());
  }

  async #save(): Promise<void> {
    const input = buildQuoteInput(this.#form);
    if (input === null) {
      this.#set({ status: "incomplete" });
      return;
    }
    this.#changed = false;
    this.#set({ status: "saving" });
    const session = this.host.session;
    try {
      await saveLocalEdit(session, {
        localDraftId: this.#state.localDraftId,
        quoteId: this.#state.quoteId,
        input,
        baseEditedAt: this.#baseEditedAt,
        now: this.host.now(),
      });
    } catch (failure) {
      this.#set({ status: "error", warning: draftSaveFailureMessage(failure) });
      return;
    }
    this.#kept = true;
    try {
      await syncAfterEdit(session, this.#state.localDraftId);
    } catch {
      // The engine keeps its own account of failures on the draft.
    }
    await this.#refresh();
  }

  async #refresh(): Promise<void> {
    const drafts = this.host.session.store.drafts;
    let draft: LocalDraft | undefined;
    try {
      draft = await drafts.get(this.#state.localDraftId);
      if (!draft) {
        // Replaced by a copy after a conflict: follow the newest copy of this quote.
        const quoteId = this.#state.quoteId;
        const copies = quoteId === null ? [] : (await drafts.list()).filter((d) => d.copyOf === quoteId);
        draft = copies.sort((a, b) => b.editedAtLocal - a.editedAtLocal)[0];
        if (draft) this.#set({ localDraftId: draft.localDraftId });
      }
    } catch {
      draft = undefined;
    }
    if (!draft) {
      // A quote opened from the service, never saved here: nothing to read back.
      if (this.#kept) this.#set({ status: "error" });
      return;
    }
    const notice = editorNotice(draft);
    if (draft.state === "PAS_ENREGISTRE") {
      this.#set({ quoteId: draft.quoteId, notice, status: "error" });
    } else if (draft.state === "SYNCHRONISE" && !draft.dirty) {
      const status = this.#state.status;
      this.#set({
        quoteId: draft.quoteId,
        notice,
        warning: null,
        status: status === "saving" || status === "local" ? "saved" : status,
      });
    } else {
      this.#set({ quoteId: draft.quoteId, notice, status: "local" });
    }
  }

  async #action(work: () => Promise<ActionOutcome>): Promise<ActionOutcome> {
    if (this.#state.busy) return { kind: "stay" };
    this.#set({ busy: true });
    try {
      return await work();
    } finally {
      this.#set({ busy: false });
    }
  }

  /** "Voir et signer": the preview once the draft reached the service; otherwise why not. */
  seeAndSign(): Promise<ActionOutcome> {
    return this.#action(async () => {
      if (!this.host.online()) {
        this.#set({ warning: editorTexts.signOffline });
        return { kind: "stay" };
      }
      const pressedWhile = this.#state.status;
      if (this.#changed || pressedWhile !== "saved") await this.save();
      else await this.#queue(async () => undefined);
      const { status, quoteId } = this.#state;
      if (status === "saved" && quoteId !== null) return { kind: "preview", quoteId };
      if (buildQuoteInput(this.#form) === null) this.#set({ warning: editorTexts.fixLines });
      else if (pressedWhile === "local") this.#set({ warning: editorTexts.signOffline });
      return { kind: "stay" };
    });
  }

  /** Back to the list, once what was typed is kept. */
  back(): Promise<ActionOutcome> {
    return this.#action(async () => {
      if (buildQuoteInput(this.#form) === null) {
        this.#set({ warning: editorTexts.fixLines });
        return { kind: "stay" };
      }
      const status = this.#state.status;
      if (this.#changed || status === "incomplete" || status === "error") await this.save();
      else await this.#queue(async () => undefined);
      return { kind: "back" };
    });
  }

  /** Deleting, once confirmed: the service's draft is discarded, then the device's. */
  discard(): Promise<ActionOutcome> {
    return this.#action(async () => {
      if (!this.host.online()) {
        this.#set({ warning: editorTexts.discardOffline });
        return { kind: "stay" };
      }
      if (this.#timer !== null) {
        clearTimeout(this.#timer);
        this.#timer = null;
      }
      try {
        await this.#queue(async () => undefined);
        const session = this.host.session;
        await session.engine.run();
        const stored = await session.store.drafts.get(this.#state.localDraftId);
        const quoteId = stored?.quoteId ?? this.#state.quoteId;
        if (quoteId !== null) await this.host.discardQuote(quoteId);
        this.#changed = false;
        await removeDraft(session, this.#state.localDraftId);
        return { kind: "discarded" };
      } catch (failure) {
        this.#set({ warning: errorMessage(failure) });
        return { kind: "stay" };
      }
    });
  }

  /** The screen goes away: a change not yet saved is saved now. */
  close(): void {
    if (this.#timer !== null) {
      clearTimeout(this.#timer);
      this.#timer = null;
    }
    if (this.#changed) void this.save();
  }
}
