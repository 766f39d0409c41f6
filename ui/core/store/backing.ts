// The device backing: where scopes and each user's records are kept. Two
// implementations share these operations: the web view's object database
// (backing-idb.ts) and an in-memory copy (backing-memory.ts).
import type { CurrentUserRecord, ScopeRecord } from "./records";

/** Object stores of a user's database. */
export type UserStoreName = "outbox" | "drafts" | "cache" | "meta";
export const USER_STORES: readonly UserStoreName[] = ["outbox", "drafts", "cache", "meta"];

/** One write of an atomic update: store a value under a key, or delete the key. */
export type Write<T> = { readonly key: string; readonly value: T } | { readonly key: string; readonly remove: true };

/** The decision of an atomic update: the writes to apply and the value to give back. */
export interface UpdateDecision<T, R> {
  readonly writes: ReadonlyArray<Write<T>>;
  readonly result: R;
}

/** A decision that needs every record of the store (with its key) first. */
export interface NeedsAllRecords<T, R> {
  readonly withAll: (all: ReadonlyArray<readonly [string, T]>) => UpdateDecision<T, R>;
}

/**
 * An atomic read-decide-write on one object store. `decide` (and `withAll`)
 * run synchronously inside the transaction; throwing writes nothing and fails
 * the update with that error.
 */
export interface AtomicUpdate<T, R> {
  /** The key whose record is given to `decide`; null to read none. */
  readonly key: string | null;
  readonly decide: (current: T | undefined) => UpdateDecision<T, R> | NeedsAllRecords<T, R>;
}

export function needsAllRecords<T, R>(
  decision: UpdateDecision<T, R> | NeedsAllRecords<T, R>,
): decision is NeedsAllRecords<T, R> {
  return "withAll" in decision;
}

/**
 * The raw operations over one user's database. Every write is durable when its
 * promise resolves; each update runs as one transaction.
 */
export interface RawStore {
  readonly userId: string;
  get<T>(store: UserStoreName, key: string): Promise<T | undefined>;
  all<T>(store: UserStoreName): Promise<Array<[string, T]>>;
  put<T>(store: UserStoreName, key: string, value: T): Promise<void>;
  remove(store: UserStoreName, key: string): Promise<void>;
  clear(store: UserStoreName): Promise<void>;
  update<T, R>(store: UserStoreName, update: AtomicUpdate<T, R>): Promise<R>;
  /** Closes this connection; later operations fail. */
  close(): void;
}

export interface DeviceBacking {
  /** "idb" for the web view's database, "memory" for the in-memory copy. */
  readonly kind: "idb" | "memory";
  /** Opens or creates the user's database. */
  openRaw(userId: string): Promise<RawStore>;
  /** Closes and deletes the user's database only (a deletion blocked by another window counts as done). */
  deleteDatabase(userId: string): Promise<void>;
  /** Deletes the user's database and scope record; forgets the current user if it was this one. */
  wipe(userId: string): Promise<void>;
  /** Wipes every scope's database, then empties `scopes` and `meta`. */
  wipeAll(): Promise<void>;
  listScopes(): Promise<ScopeRecord[]>;
  getScope(userId: string): Promise<ScopeRecord | undefined>;
  putScope(scope: ScopeRecord): Promise<void>;
  getCurrent(): Promise<CurrentUserRecord | undefined>;
  setCurrent(current: CurrentUserRecord | null): Promise<void>;
}
