// How a local draft changes: on a local edit, after a sync, on a conflict.

import type { SyncedQuote } from "./outbox-api";
import type { LocalDraft, QuoteInput } from "./records";

/** Codes of a 409 that turn the draft into a copy instead of giving it up. */
export const CONFLICT_CODES: ReadonlySet<string> = new Set(["VERSION_PLUS_RECENTE", "PAS_UN_BROUILLON"]);

/** Problem of a draft whose quote was abandoned: edits keep it given up. */
export const ABANDONED_PROBLEM = "BROUILLON_ABANDONNE";

/** The next edit time: now, but always after the previous one. */
export function nextEditTime(previous: number | undefined, now: number): number {
  return previous === undefined ? now : Math.max(now, previous + 1);
}

export interface LocalEdit {
  readonly localDraftId: string;
  readonly quoteId: string | null;
  readonly input: QuoteInput;
  readonly baseEditedAt: string | null;
  readonly now: number;
}

/** The draft after a local edit, from the stored draft (or none). */
export function editedDraft(stored: LocalDraft | undefined, edit: LocalEdit): LocalDraft {
  const abandoned = stored?.state === "PAS_ENREGISTRE" && stored.problem === ABANDONED_PROBLEM;
  const copyOf = stored?.copyOf ?? null;
  return {
    localDraftId: edit.localDraftId,
    quoteId: stored?.quoteId ?? edit.quoteId,
    input: edit.input,
    editedAtLocal: nextEditTime(stored?.editedAtLocal, edit.now),
    baseEditedAt: stored?.baseEditedAt ?? edit.baseEditedAt,
    dirty: true,
    state: abandoned ? "PAS_ENREGISTRE" : "A_SYNCHRONISER",
    problem: abandoned || copyOf !== null ? (stored?.problem ?? null) : null,
    copyOf,
    attempts: 0,
    nextTryAt: 0,
  };
}

/** A fresh draft holding the same edit, unknown to the service. */
export function draftKeptAsNew(stored: LocalDraft, newDraftId: string, now: number): LocalDraft {
  return {
    ...stored,
    localDraftId: newDraftId,
    quoteId: null,
    baseEditedAt: null,
    editedAtLocal: nextEditTime(stored.editedAtLocal, now),
    dirty: true,
    state: "A_SYNCHRONISER",
    problem: null,
    copyOf: null,
    attempts: 0,
    nextTryAt: 0,
  };
}

/**
 * The stored draft after the service accepted the edit made at `sentEditedAtLocal`:
 * synchronised when nothing was edited since, else still waiting, now with the quote's id.
 */
export function syncedDraft(stored: LocalDraft, answer: SyncedQuote, sentEditedAtLocal: number): LocalDraft {
  const unchanged = stored.editedAtLocal === sentEditedAtLocal;
  return {
    ...stored,
    quoteId: answer.id,
    baseEditedAt: answer.editedAt,
    attempts: 0,
    nextTryAt: 0,
    problem: stored.copyOf !== null ? stored.problem : null,
    dirty: !unchanged,
    state: unchanged ? "SYNCHRONISE" : "A_SYNCHRONISER",
  };
}

/** The copy that keeps the user's edits after a conflict, as a new draft quote. */
export function conflictCopy(stored: LocalDraft, code: string, newDraftId: string): LocalDraft {
  return {
    ...stored,
    localDraftId: newDraftId,
    quoteId: null,
    baseEditedAt: null,
    copyOf: stored.quoteId,
    problem: code,
    dirty: true,
    state: "A_SYNCHRONISER",
    attempts: 0,
    nextTryAt: 0,
  };
}
