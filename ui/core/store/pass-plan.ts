// Which items a pass sends, in which order, and when the next pass runs.
import { MIN_RERUN_DELAY_MS } from "./constants";
import type { LocalDraft, OutboxEntry } from "./records";

/** Due when the pass ignores waits (resume) or the item's wait is over. */
export function isDue(nextTryAt: number, now: number, ignoreWaits: boolean): boolean {
  return ignoreWaits || nextTryAt <= now;
}

/** Entries a pass sends, in list order (the outbox lists oldest capture first, then by id). */
export function reportsToSend(entries: readonly OutboxEntry[], now: number, ignoreWaits: boolean): OutboxEntry[] {
  return entries.filter((entry) => entry.state === "A_ENVOYER" && isDue(entry.nextTryAt, now, ignoreWaits));
}

export function isDraftWaiting(draft: LocalDraft): boolean {
  return draft.dirty && draft.state === "A_SYNCHRONISER";
}

/** Drafts a pass sends, oldest edit first. */
export function draftsToSend(drafts: readonly LocalDraft[], now: number, ignoreWaits: boolean): LocalDraft[] {
  return drafts
    .filter((draft) => isDraftWaiting(draft) && isDue(draft.nextTryAt, now, ignoreWaits))
    .sort(
      (a, b) =>
        a.editedAtLocal - b.editedAtLocal ||
        (a.localDraftId < b.localDraftId ? -1 : a.localDraftId > b.localDraftId ? 1 : 0),
    );
}

/**
 * Delay before the next automatic pass: the earliest wait among the entries
 * and drafts still to send (or the pause's end if later), at least 30 s;
 * null when nothing is left to send.
 */
export function nextRunDelay(
  entries: readonly OutboxEntry[],
  drafts: readonly LocalDraft[],
  pausedUntil: number,
  now: number,
): number | null {
  const waits = [
    ...entries.filter((entry) => entry.state === "A_ENVOYER").map((entry) => entry.nextTryAt),
    ...drafts.filter(isDraftWaiting).map((draft) => draft.nextTryAt),
  ];
  if (waits.length === 0) return null;
  const at = Math.max(Math.min(...waits), pausedUntil);
  return Math.max(at - now, MIN_RERUN_DELAY_MS);
}
