// Failures raised by the on-device store itself.

export type FullStoreName = "OUTBOX" | "DRAFTS";

/** A store reached its limit of unsent items; the message is "PLEIN". */
export class StoreFullError extends Error {
  override readonly name = "StoreFullError";
  readonly store: FullStoreName;

  constructor(store: FullStoreName) {
    super("PLEIN");
    this.store = store;
  }
}

/** The user's scope is locked: their session ended; the message is "VERROUILLE". */
export class ScopeLockedError extends Error {
  override readonly name = "ScopeLockedError";
  readonly userId: string;

  constructor(userId: string) {
    super("VERROUILLE");
    this.userId = userId;
  }
}

export function isStoreFull(failure: unknown, store?: FullStoreName): failure is StoreFullError {
  return failure instanceof StoreFullError && (store === undefined || failure.store === store);
}

export function isScopeLocked(failure: unknown): failure is ScopeLockedError {
  return failure instanceof ScopeLockedError;
}
