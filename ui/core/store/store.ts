// The store operations over one user's database: the outbox of field
// reports, the local quote drafts and the cache of service answers. Every
// write to an outbox entry or a draft waits for the previous write on the
// same key; each read-modify-write runs as one transaction of the backing.
import type { RawStore, Write } from "./backing";
import { DRAFTS_LIMIT, OUTBOX_LIMIT } from "./constants";
import { KeyChain } from "./key-chain";
import type { CacheEntry, LocalDraft, OutboxEntry } from "./records";
import { isPending, isUnsent, isUnsynchronised } from "./records";
import { StoreFullError } from "./store-errors";

export type OutboxChanges = Partial<Omit<OutboxEntry, "id">>;

export interface OutboxStore {
  /** Refused with the store-full error for a new unsent entry when 100 unsent entries exist. */
  put(entry: OutboxEntry): Promise<void>;
  /** All entries, oldest capture first, then by id. */
  list(): Promise<OutboxEntry[]>;
  get(id: string): Promise<OutboxEntry | undefined>;
  /** Merges the changes into the stored entry; nothing when it is gone. Gives the merged entry. */
  update(id: string, changes: OutboxChanges): Promise<OutboxEntry | undefined>;
  /** As update, with changes computed from the stored entry; null changes nothing. */
  updateWith(id: string, change: (entry: OutboxEntry) => OutboxChanges | null): Promise<OutboxEntry | undefined>;
  remove(id: string): Promise<void>;
  count(): Promise<number>;
  /** Entries not `ENVOYE`. */
  countUnsent(): Promise<number>;
  /** Entries in `PROGRAMME`, `A_ENVOYER` or `ENVOI`. */
  countPending(): Promise<number>;
  /** `ENVOYE` at this time; the content is dropped. */
  markSent(id: string, time: number): Promise<OutboxEntry | undefined>;
  /** Every entry in `PROGRAMME` or `ENVOI` goes back to `A_ENVOYER`. */
  recover(): Promise<void>;
}

/** What a draft change gives: the new draft, or null to delete it. */
export type DraftChange = (draft: LocalDraft | undefined) => LocalDraft | null;

export interface DraftsStore {
  /** Refused with the store-full error for a new unsynchronised draft when 50 exist. */
  put(draft: LocalDraft): Promise<void>;
  list(): Promise<LocalDraft[]>;
  get(localDraftId: string): Promise<LocalDraft | undefined>;
  remove(localDraftId: string): Promise<void>;
  /** Reads the draft, stores what the change gives under the same id (deletes on null). */
  modify(localDraftId: string, change: DraftChange): Promise<LocalDraft | undefined>;
  /**
   * Replaces a draft by another under a new id in one write: the replacement
   * is computed from the stored draft (nothing happens when it is gone or the
   * change gives null). Gives the replacement.
   */
  replace(localDraftId: string, change: (draft: LocalDraft) => LocalDraft | null): Promise<LocalDraft | undefined>;
}

export interface CacheStore {
  get<T = unknown>(key: string): Promise<CacheEntry<T> | undefined>;
  set(key: string, value: unknown, time: number): Promise<void>;
  clear(): Promise<void>;
}

export interface Store {
  readonly userId: string;
  readonly outbox: OutboxStore;
  readonly drafts: DraftsStore;
  readonly cache: CacheStore;
  /** Closes the user's database connection. */
  close(): void;
}

function byCapture(a: OutboxEntry, b: OutboxEntry): number {
  if (a.capturedAtLocal !== b.capturedAtLocal) return a.capturedAtLocal - b.capturedAtLocal;
  return a.id < b.id ? -1 : a.id > b.id ? 1 : 0;
}

type Records<T> = ReadonlyArray<readonly [string, T]>;

function countOthers<T>(all: Records<T>, key: string, test: (v: T) => boolean): number {
  return all.filter(([k, v]) => k !== key && test(v)).length;
}

function checkOutboxRoom(entry: OutboxEntry, all: Records<OutboxEntry>): void {
  if (countOthers(all, entry.id, isUnsent) >= OUTBOX_LIMIT) throw new StoreFullError("OUTBOX");
}

function checkDraftsRoom(draft: LocalDraft, all: Records<LocalDraft>): void {
  if (countOthers(all, draft.localDraftId, isUnsynchronised) >= DRAFTS_LIMIT) throw new StoreFullError("DRAFTS");
}

class Outbox implements OutboxStore {
  private readonly chain = new KeyChain();

  constructor(private readonly raw: RawStore) {}

  put(entry: OutboxEntry): Promise<void> {
    return this.chain.run(entry.id, () =>
      this.raw.update<OutboxEntry, void>("outbox", {
        key: entry.id,
        decide: (current) => {
          const store = { writes: [{ key: entry.id, value: entry }], result: undefined };
          if (current !== undefined || !isUnsent(entry)) return store;
          return {
            withAll: (all) => {
              checkOutboxRoom(entry, all);
              return store;
            },
          };
        },
      }),
    );
  }

  async list(): Promise<OutboxEntry[]> {
    return (await this.raw.all<OutboxEntry>("outbox")).map(([, entry]) => entry).sort(byCapture);
  }

  get(id: string): Promise<OutboxEntry | undefined> {
    return this.raw.get<OutboxEntry>("outbox", id);
  }

  update(id: string, changes: OutboxChanges): Promise<OutboxEntry | undefined> {
    return this.updateWith(id, () => changes);
  }

  updateWith(id: string, change: (entry: OutboxEntry) => OutboxChanges | null): Promise<OutboxEntry | undefined> {
    return this.chain.run(id, () =>
      this.raw.update<OutboxEntry, OutboxEntry | undefined>("outbox", {
        key: id,
        decide: (current) => {
          const changes = current && change(current);
          if (!current || !changes) return { writes: [], result: undefined };
          const merged: OutboxEntry = { ...current, ...changes, id };
          return { writes: [{ key: id, value: merged }], result: merged };
        },
      }),
    );
  }

  remove(id: string): Promise<void> {
    return this.chain.run(id, () => this.raw.remove("outbox", id));
  }

  async count(): Promise<number> {
    return (await this.list()).length;
  }

  async countUnsent(): Promise<number> {
    return (await this.list()).filter(isUnsent).length;
  }

  async countPending(): Promise<number> {
    return (await this.list()).filter(isPending).length;
  }

  markSent(id: string, time: number): Promise<OutboxEntry | undefined> {
    return this.update(id, { state: "ENVOYE", sentAt: time, blob: null, problem: null });
  }

  recover(): Promise<void> {
    return this.raw.update<OutboxEntry, void>("outbox", {
      key: null,
      decide: () => ({
        withAll: (all) => ({
          writes: all
            .filter(([, entry]) => entry.state === "PROGRAMME" || entry.state === "ENVOI")
            .map(([key, entry]) => ({ key, value: { ...entry, state: "A_ENVOYER" } })),
          result: undefined,
        }),
      }),
    });
  }
}

class Drafts implements DraftsStore {
  private readonly chain = new KeyChain();

  constructor(private readonly raw: RawStore) {}

  put(draft: LocalDraft): Promise<void> {
    return this.modify(draft.localDraftId, () => draft).then(() => undefined);
  }

  async list(): Promise<LocalDraft[]> {
    return (await this.raw.all<LocalDraft>("drafts")).map(([, draft]) => draft);
  }

  get(localDraftId: string): Promise<LocalDraft | undefined> {
    return this.raw.get<LocalDraft>("drafts", localDraftId);
  }

  remove(localDraftId: string): Promise<void> {
    return this.chain.run(localDraftId, () => this.raw.remove("drafts", localDraftId));
  }

  modify(localDraftId: string, change: DraftChange): Promise<LocalDraft | undefined> {
    return this.chain.run(localDraftId, () =>
      this.raw.update<LocalDraft, LocalDraft | undefined>("drafts", {
        key: localDraftId,
        decide: (current) => {
          const computed = change(current);
          if (computed === null) {
            return { writes: current ? [{ key: localDraftId, remove: true }] : [], result: undefined };
          }
          const next: LocalDraft = { ...computed, localDraftId };
          const store = { writes: [{ key: localDraftId, value: next }], result: next };
          if (current !== undefined || !isUnsynchronised(next)) return store;
          return {
            withAll: (all) => {
              checkDraftsRoom(next, all);
              return store;
            },
          };
        },
      }),
    );
  }

  replace(localDraftId: string, change: (draft: LocalDraft) => LocalDraft | null): Promise<LocalDraft | undefined> {
    // The replacement's id is fresh: chaining on the old id is enough.
    return this.chain.run(localDraftId, () =>
      this.raw.update<LocalDraft, LocalDraft | undefined>("drafts", {
        key: localDraftId,
        decide: (current) => {
          const next = current && change(current);
          if (!current || !next) return { writes: [], result: undefined };
          const writes: Write<LocalDraft>[] = [{ key: next.localDraftId, value: next }];
          if (next.localDraftId !== localDraftId) writes.push({ key: localDraftId, remove: true });
          const store = { writes, result: next };
          // Replacing an unsynchronised draft by another leaves the count as it was.
          if (isUnsynchronised(current) || !isUnsynchronised(next)) return store;
          return {
            withAll: (all) => {
              checkDraftsRoom(next, all);
              return store;
            },
          };
        },
      }),
    );
  }
}

class Cache implements CacheStore {
  constructor(private readonly raw: RawStore) {}

  get<T = unknown>(key: string): Promise<CacheEntry<T> | undefined> {
    return this.raw.get<CacheEntry<T>>("cache", key);
  }

  set(key: string, value: unknown, time: number): Promise<void> {
    return this.raw.put<CacheEntry>("cache", key, { value, fetchedAt: time });
  }

  clear(): Promise<void> {
    return this.raw.clear("cache");
  }
}

export function createStore(raw: RawStore): Store {
  return {
    userId: raw.userId,
    outbox: new Outbox(raw),
    drafts: new Drafts(raw),
    cache: new Cache(raw),
    close: () => raw.close(),
  };
}
