// Operations the quote views use on local drafts.
import type { DeviceSession } from "./device-session";
import type { LocalEdit } from "./draft-rules";
import { draftKeptAsNew, editedDraft } from "./draft-rules";
import type { LocalDraft } from "./records";

/**
 * Saves a local edit of a draft (creating it when new); may fail with the
 * store-full error. Gives the stored draft.
 */
export async function saveLocalEdit(session: DeviceSession, edit: LocalEdit): Promise<LocalDraft> {
  const saved = await session.store.drafts.modify(edit.localDraftId, (stored) => editedDraft(stored, edit));
  session.notify();
  // modify gives back what it stored; the change above never deletes.
  return saved as LocalDraft;
}

/**
 * Keeps a draft (typically one given up as abandoned) as a new draft quote,
 * unknown to the service, then removes the old one. Gives the new draft, or
 * undefined when the old one is gone.
 */
export async function keepAsNewDraft(
  session: DeviceSession,
  localDraftId: string,
  now: number,
  newId: () => string = () => crypto.randomUUID(),
): Promise<LocalDraft | undefined> {
  const kept = await session.store.drafts.replace(localDraftId, (stored) => draftKeptAsNew(stored, newId(), now));
  session.notify();
  session.engine.kick();
  return kept;
}

export async function removeDraft(session: DeviceSession, localDraftId: string): Promise<void> {
  await session.store.drafts.remove(localDraftId);
  session.notify();
}

/**
 * After a save, as the quote editor does: runs the engine, and once more
 * when the draft is still waiting untried (a pass already running may have
 * listed the drafts before the save). Gives the draft as it then is.
 */
export async function syncAfterEdit(session: DeviceSession, localDraftId: string): Promise<LocalDraft | undefined> {
  await session.engine.run();
  const draft = await session.store.drafts.get(localDraftId);
  if (draft?.state !== "A_SYNCHRONISER" || !draft.dirty || draft.attempts > 0) return draft;
  await session.engine.run();
  return session.store.drafts.get(localDraftId);
}
