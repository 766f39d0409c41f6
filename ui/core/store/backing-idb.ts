// The device backing over the web view's object database (IndexedDB): the
// directory database `ardoxa-scopes` and one database per user, made at
// version 1 (a database found without some of its stores is upgraded to
// create them), object stores without key path or index, records under
// explicit keys. Every write resolves once its transaction has committed
// durably.
import type { AtomicUpdate, DeviceBacking, RawStore, UpdateDecision, UserStoreName } from "./backing";
import { needsAllRecords, USER_STORES } from "./backing";
import { SCOPES_DATABASE, USER_DATABASE_PREFIX } from "./constants";
import type { CurrentUserRecord, ScopeRecord } from "./records";

const SCOPE_STORES = ["scopes", "meta"] as const;
type ScopeStoreName = (typeof SCOPE_STORES)[number];
const CURRENT_KEY = "current";

const DURABLE: IDBTransactionOptions = { durability: "strict" };

export function userDatabaseName(userId: string): string {
  return `${USER_DATABASE_PREFIX}${userId}`;
}

/** A database whose missing stores could not be created: it is not used. */
export class MissingStoresError extends Error {
  constructor(name: string) {
    super(`${name}: missing object stores could not be created`);
    this.name = "MissingStoresError";
  }
}

/**
 * One open request: `version` absent opens the database as it is (a new one
 * at version 1); the stores it lacks are created when the request upgrades.
 * Another window that will not let go of an older version makes the upgrade
 * fail; the request is then given up, and closed if it succeeds later.
 */
function openRequest(
  factory: IDBFactory,
  name: string,
  stores: readonly string[],
  version: number | undefined,
): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    let request: IDBOpenDBRequest;
    try {
      request = version === undefined ? factory.open(name) : factory.open(name, version);
    } catch (failure) {
      reject(failure);
      return;
    }
    let givenUp = false;
    request.onupgradeneeded = () => {
      const db = request.result;
      for (const store of stores) if (!db.objectStoreNames.contains(store)) db.createObjectStore(store);
    };
    request.onblocked = () => {
      givenUp = true;
      reject(new MissingStoresError(name));
    };
    request.onsuccess = () => {
      const db = request.result;
      if (givenUp) {
        db.close();
        return;
      }
      // Another window deleting or upgrading this database must not wait for us.
      db.onversionchange = () => db.close();
      resolve(db);
    };
    request.onerror = () => reject(request.error);
  });
}

/**
 * Opens a database with all its stores. A new database is made at version 1
 * with every store. One that lacks some stores (damaged, or made by an older
 * build) is upgraded to the next version, which creates them; when that is
 * impossible the opening fails, so the caller falls back instead of using a
 * database whose writes would all fail.
 */
async function openDatabase(factory: IDBFactory, name: string, stores: readonly string[]): Promise<IDBDatabase> {
  const db = await openRequest(factory, name, stores, undefined);
  if (stores.every((store) => db.objectStoreNames.contains(store))) return db;
  const next = db.version + 1;
  db.close();
  const upgraded = await openRequest(factory, name, stores, next);
  if (stores.every((store) => upgraded.objectStoreNames.contains(store))) return upgraded;
  upgraded.close();
  throw new MissingStoresError(name);
}

/** Runs one transaction; resolves with what `body` gave once it has committed. */
function inTransaction<R>(
  db: IDBDatabase,
  store: string,
  mode: IDBTransactionMode,
  body: (objects: IDBObjectStore, fail: (failure: unknown) => void) => () => R,
): Promise<R> {
  return new Promise((resolve, reject) => {
    let failure: unknown;
    let failed = false;
    let tx: IDBTransaction;
    try {
      tx = mode === "readwrite" ? db.transaction(store, mode, DURABLE) : db.transaction(store, mode);
    } catch (error) {
      reject(error);
      return;
    }
    const fail = (error: unknown) => {
      if (failed) return;
      failed = true;
      failure = error;
      try {
        tx.abort();
      } catch {
        // already finished
      }
    };
    let result: () => R;
    try {
      result = body(tx.objectStore(store), fail);
    } catch (error) {
      fail(error);
      result = () => undefined as R;
    }
    tx.oncomplete = () => (failed ? reject(failure) : resolve(result()));
    tx.onabort = () => reject(failed ? failure : (tx.error ?? new DOMException("Transaction aborted.", "AbortError")));
  });
}

function readAll<T>(objects: IDBObjectStore, done: (all: Array<[string, T]>) => void): void {
  const keys = objects.getAllKeys();
  const values = objects.getAll();
  values.onsuccess = () => {
    const list = values.result as T[];
    done((keys.result as IDBValidKey[]).map((key, i): [string, T] => [String(key), list[i] as T]));
  };
}

class IdbRawStore implements RawStore {
  constructor(
    readonly userId: string,
    private readonly db: IDBDatabase,
    private readonly onClose: () => void,
  ) {}

  get<T>(store: UserStoreName, key: string): Promise<T | undefined> {
    return inTransaction(this.db, store, "readonly", (objects) => {
      const request = objects.get(key);
      return () => request.result as T | undefined;
    });
  }

  all<T>(store: UserStoreName): Promise<Array<[string, T]>> {
    return inTransaction(this.db, store, "readonly", (objects) => {
      let all: Array<[string, T]> = [];
      readAll<T>(objects, (found) => {
        all = found;
      });
      return () => all;
    });
  }

  put<T>(store: UserStoreName, key: string, value: T): Promise<void> {
    return inTransaction(this.db, store, "readwrite", (objects) => {
      objects.put(value, key);
      return () => undefined;
    });
  }

  remove(store: UserStoreName, key: string): Promise<void> {
    return inTransaction(this.db, store, "readwrite", (objects) => {
      objects.delete(key);
      return () => undefined;
    });
  }

  clear(store: UserStoreName): Promise<void> {
    return inTransaction(this.db, store, "readwrite", (objects) => {
      objects.clear();
      return () => undefined;
    });
  }

  update<T, R>(store: UserStoreName, update: AtomicUpdate<T, R>): Promise<R> {
    return inTransaction(this.db, store, "readwrite", (objects, fail) => {
      let result: R | undefined;
      const apply = (decision: UpdateDecision<T, R>) => {
        for (const write of decision.writes) {
          if ("remove" in write) objects.delete(write.key);
          else objects.put(write.value, write.key);
        }
        result = decision.result;
      };
      const withCurrent = (current: T | undefined) => {
        try {
          const first = update.decide(current);
          if (!needsAllRecords(first)) apply(first);
          else
            readAll<T>(objects, (all) => {
              try {
                apply(first.withAll(all));
              } catch (failure) {
                fail(failure);
              }
            });
        } catch (failure) {
          fail(failure);
        }
      };
      if (update.key === null) withCurrent(undefined);
      else {
        const request = objects.get(update.key);
        request.onsuccess = () => withCurrent(request.result as T | undefined);
      }
      return () => result as R;
    });
  }

  close(): void {
    this.db.close();
    this.onClose();
  }
}

export interface IdbBackingOptions {
  /** Asks the web view to keep this origin's storage; called at the first opening of a user database. */
  requestPersistence?: () => void;
}

/** Asks for persistent storage where the web view offers it; never fails. */
export function requestPersistentStorage(): void {
  try {
    const storage = typeof navigator === "undefined" ? undefined : navigator.storage;
    if (storage && typeof storage.persist === "function") void storage.persist().catch(() => undefined);
  } catch {
    // not offered
  }
}

export class IdbBacking implements DeviceBacking {
  readonly kind = "idb";
  private directory: Promise<IDBDatabase> | undefined;
  private readonly connections = new Map<string, Set<IDBDatabase>>();
  private persistenceAsked = false;
  private readonly requestPersistence: () => void;

  constructor(
    private readonly factory: IDBFactory,
    options: IdbBackingOptions = {},
  ) {
    this.requestPersistence = options.requestPersistence ?? requestPersistentStorage;
  }

  private scopesDb(): Promise<IDBDatabase> {
    if (!this.directory) {
      const opening = openDatabase(this.factory, SCOPES_DATABASE, SCOPE_STORES).then((db) => {
        const closed = () => {
          if (this.directory === opening) this.directory = undefined;
        };
        db.addEventListener("close", closed);
        db.addEventListener("versionchange", closed);
        return db;
      });
      opening.catch(() => {
        if (this.directory === opening) this.directory = undefined;
      });
      this.directory = opening;
    }
    return this.directory;
  }

  private async inScopes<R>(
    store: ScopeStoreName,
    mode: IDBTransactionMode,
    body: (objects: IDBObjectStore) => () => R,
  ): Promise<R> {
    return inTransaction(await this.scopesDb(), store, mode, body);
  }

  async openRaw(userId: string): Promise<RawStore> {
    if (!this.persistenceAsked) {
      this.persistenceAsked = true;
      this.requestPersistence();
    }
    const db = await openDatabase(this.factory, userDatabaseName(userId), USER_STORES);
    let open = this.connections.get(userId);
    if (!open) {
      open = new Set();
      this.connections.set(userId, open);
    }
    open.add(db);
    const forget = () => open.delete(db);
    db.addEventListener("versionchange", forget);
    return new IdbRawStore(userId, db, forget);
  }

  deleteDatabase(userId: string): Promise<void> {
    for (const db of this.connections.get(userId) ?? []) db.close();
    this.connections.delete(userId);
    return new Promise((resolve, reject) => {
      const request = this.factory.deleteDatabase(userDatabaseName(userId));
      request.onsuccess = () => resolve();
      // Another window still holds it open: the deletion completes when it lets go.
      request.onblocked = () => resolve();
      request.onerror = () => reject(request.error);
    });
  }

  async wipe(userId: string): Promise<void> {
    await this.deleteDatabase(userId);
    await this.inScopes("scopes", "readwrite", (objects) => {
      objects.delete(userId);
      return () => undefined;
    });
    await this.inScopes("meta", "readwrite", (objects) => {
      const request = objects.get(CURRENT_KEY);
      request.onsuccess = () => {
        if ((request.result as CurrentUserRecord | undefined)?.userId === userId) objects.delete(CURRENT_KEY);
      };
      return () => undefined;
    });
  }

  async wipeAll(): Promise<void> {
    for (const scope of await this.listScopes()) await this.deleteDatabase(scope.userId);
    for (const store of SCOPE_STORES) {
      await this.inScopes(store, "readwrite", (objects) => {
        objects.clear();
        return () => undefined;
      });
    }
  }

  listScopes(): Promise<ScopeRecord[]> {
    return this.inScopes("scopes", "readonly", (objects) => {
      const request = objects.getAll();
      return () => request.result as ScopeRecord[];
    });
  }

  getScope(userId: string): Promise<ScopeRecord | undefined> {
    return this.inScopes("scopes", "readonly", (objects) => {
      const request = objects.get(userId);
      return () => request.result as ScopeRecord | undefined;
    });
  }

  putScope(scope: ScopeRecord): Promise<void> {
    return this.inScopes("scopes", "readwrite", (objects) => {
      objects.put(scope, scope.userId);
      return () => undefined;
    });
  }

  getCurrent(): Promise<CurrentUserRecord | undefined> {
    return this.inScopes("meta", "readonly", (objects) => {
      const request = objects.get(CURRENT_KEY);
      return () => request.result as CurrentUserRecord | undefined;
    });
  }

  setCurrent(current: CurrentUserRecord | null): Promise<void> {
    return this.inScopes("meta", "readwrite", (objects) => {
      if (current) objects.put(current, CURRENT_KEY);
      else objects.delete(CURRENT_KEY);
      return () => undefined;
    });
  }
}
