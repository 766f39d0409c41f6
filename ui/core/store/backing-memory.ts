// The in-memory backing: the same operations as the on-device database, kept
// only as long as the program runs. Used when the database cannot be opened.
import type { AtomicUpdate, DeviceBacking, RawStore, UserStoreName, Write } from "./backing";
import { needsAllRecords, USER_STORES } from "./backing";
import type { CurrentUserRecord, ScopeRecord } from "./records";

type UserDatabase = Map<UserStoreName, Map<string, unknown>>;

/** Records are copied in and out, as the database would, so callers never share them. */
const copy = <T>(value: T): T => structuredClone(value);

function newUserDatabase(): UserDatabase {
  return new Map(USER_STORES.map((name) => [name, new Map<string, unknown>()]));
}

/** Applies every write or none: values are copied before anything changes. */
function applyWrites(records: Map<string, unknown>, writes: ReadonlyArray<Write<unknown>>): void {
  const copied = writes.map((write) => ("remove" in write ? write : { key: write.key, value: copy(write.value) }));
  for (const write of copied) {
    if ("remove" in write) records.delete(write.key);
    else records.set(write.key, write.value);
  }
}

class MemoryRawStore implements RawStore {
  private closed = false;

  constructor(
    readonly userId: string,
    private readonly database: () => UserDatabase | undefined,
  ) {}

  private records(store: UserStoreName): Map<string, unknown> {
    const database = this.closed ? undefined : this.database();
    const records = database?.get(store);
    if (!records) throw new DOMException("The store is closed.", "InvalidStateError");
    return records;
  }

  private async run<R>(work: () => R): Promise<R> {
    await Promise.resolve();
    return work();
  }

  get<T>(store: UserStoreName, key: string): Promise<T | undefined> {
    return this.run(() => {
      const value = this.records(store).get(key);
      return value === undefined ? undefined : copy(value as T);
    });
  }

  all<T>(store: UserStoreName): Promise<Array<[string, T]>> {
    return this.run(() =>
      [...this.records(store).entries()]
        .sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0))
        .map(([key, value]): [string, T] => [key, copy(value as T)]),
    );
  }

  put<T>(store: UserStoreName, key: string, value: T): Promise<void> {
    return this.run(() => {
      this.records(store).set(key, copy(value));
    });
  }

  remove(store: UserStoreName, key: string): Promise<void> {
    return this.run(() => {
      this.records(store).delete(key);
    });
  }

  clear(store: UserStoreName): Promise<void> {
    return this.run(() => this.records(store).clear());
  }

  update<T, R>(store: UserStoreName, update: AtomicUpdate<T, R>): Promise<R> {
    return this.run(() => {
      const records = this.records(store);
      const stored = update.key === null ? undefined : records.get(update.key);
      const current = stored === undefined ? undefined : copy(stored as T);
      const first = update.decide(current);
      const decision = needsAllRecords(first)
        ? first.withAll([...records.entries()].map(([key, value]): [string, T] => [key, copy(value as T)]))
        : first;
      applyWrites(records, decision.writes);
      return decision.result;
    });
  }

  close(): void {
    this.closed = true;
  }
}

export class MemoryBacking implements DeviceBacking {
  readonly kind = "memory";
  private readonly databases = new Map<string, UserDatabase>();
  private readonly scopes = new Map<string, ScopeRecord>();
  private current: CurrentUserRecord | undefined;

  async openRaw(userId: string): Promise<RawStore> {
    await Promise.resolve();
    if (!this.databases.has(userId)) this.databases.set(userId, newUserDatabase());
    const database = this.databases.get(userId);
    // A store stays bound to the database it opened: a later wipe leaves it closed.
    return new MemoryRawStore(userId, () => (this.databases.get(userId) === database ? database : undefined));
  }

  async deleteDatabase(userId: string): Promise<void> {
    await Promise.resolve();
    this.databases.delete(userId);
  }

  async wipe(userId: string): Promise<void> {
    await this.deleteDatabase(userId);
    this.scopes.delete(userId);
    if (this.current?.userId === userId) this.current = undefined;
  }

  async wipeAll(): Promise<void> {
    for (const userId of [...this.scopes.keys()]) await this.deleteDatabase(userId);
    this.scopes.clear();
    this.current = undefined;
  }

  async listScopes(): Promise<ScopeRecord[]> {
    await Promise.resolve();
    return [...this.scopes.values()].map(copy);
  }

  async getScope(userId: string): Promise<ScopeRecord | undefined> {
    await Promise.resolve();
    const scope = this.scopes.get(userId);
    return scope && copy(scope);
  }

  async putScope(scope: ScopeRecord): Promise<void> {
    await Promise.resolve();
    this.scopes.set(scope.userId, copy(scope));
  }

  async getCurrent(): Promise<CurrentUserRecord | undefined> {
    await Promise.resolve();
    return this.current && copy(this.current);
  }

  async setCurrent(current: CurrentUserRecord | null): Promise<void> {
    await Promise.resolve();
    this.current = current ? copy(current) : undefined;
  }
}
