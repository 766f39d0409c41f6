// The device storage of the application: the on-device database (or none
// when the web view has no usable one), the in-memory copy that stands in
// for it, the scope operations over both, and the opening of device sessions.
import type { DeviceBacking } from "./backing";
import { IdbBacking } from "./backing-idb";
import { MemoryBacking } from "./backing-memory";
import type { DeviceSession } from "./device-session";
import { openDeviceSession } from "./device-session";
import type { Clock, WebViewEnvironment } from "./environment";
import { browserEnvironment, systemClock } from "./environment";
import type { SessionApi } from "./outbox-api";
import type { CurrentUserRecord } from "./records";
import { lockScope, purgeLockedScopes, unlockScope } from "./scopes";

export interface DeviceStorageOptions {
  /** The web view's object database; null when there is none. Defaults to the page's. */
  readonly indexedDB?: IDBFactory | null;
  readonly environment?: WebViewEnvironment;
  readonly clock?: Clock;
  readonly newId?: () => string;
  readonly requestPersistence?: () => void;
}

export interface SessionRequest {
  readonly userId: string;
  readonly organizationId: string | null;
  readonly api: SessionApi;
  readonly onSessionLost: () => void;
  readonly onProfile?: (me: unknown) => void;
}

/** A backing that always fails, standing for a web view without an object database. */
class MissingBacking implements DeviceBacking {
  readonly kind = "idb";
  private fail(): Promise<never> {
    return Promise.reject(new DOMException("No on-device database.", "NotSupportedError"));
  }
  openRaw = () => this.fail();
  deleteDatabase = () => this.fail();
  wipe = () => this.fail();
  wipeAll = () => this.fail();
  listScopes = () => this.fail();
  getScope = () => this.fail();
  putScope = () => this.fail();
  getCurrent = () => this.fail();
  setCurrent = () => this.fail();
}

export class DeviceStorage {
  readonly database: DeviceBacking;
  readonly memory = new MemoryBacking();
  readonly environment: WebViewEnvironment;
  private readonly clock: Clock;
  private readonly newId: (() => string) | undefined;
  /** Set once the database failed: scope operations then rely on the in-memory copy. */
  private databaseFailed: boolean;

  constructor(options: DeviceStorageOptions = {}) {
    const factory =
      options.indexedDB === undefined ? (typeof indexedDB === "undefined" ? null : indexedDB) : options.indexedDB;
    this.database = factory
      ? new IdbBacking(factory, options.requestPersistence ? { requestPersistence: options.requestPersistence } : {})
      : new MissingBacking();
    this.databaseFailed = factory === null;
    this.environment = options.environment ?? browserEnvironment();
    this.clock = options.clock ?? systemClock;
    this.newId = options.newId;
  }

  /** Opens the user's device session; a locked scope fails with the locked error. */
  async openSession(request: SessionRequest): Promise<DeviceSession> {
    const session = await openDeviceSession({
      ...request,
      backing: this.database,
      fallback: this.memory,
      environment: this.environment,
      clock: this.clock,
      ...(this.newId ? { newId: this.newId } : {}),
    });
    if (session.volatile) this.databaseFailed = true;
    return session;
  }

  /** Runs a scope operation on the database and on the in-memory copy. */
  private async onBoth<R>(
    operation: (backing: DeviceBacking) => Promise<R>,
    inMemory: (backing: DeviceBacking) => Promise<R> = operation,
  ): Promise<R> {
    const [database, memory] = await Promise.allSettled([operation(this.database), inMemory(this.memory)]);
    if (database.status === "fulfilled") return database.value;
    if (!this.databaseFailed) throw database.reason;
    if (memory.status === "rejected") throw memory.reason;
    return memory.value;
  }

  lockScope(userId: string, now = this.clock.now()): Promise<void> {
    const lock = (backing: DeviceBacking) => lockScope(backing, userId, now);
    // The in-memory copy only holds the scopes of sessions that fell back to it.
    return this.onBoth(lock, async (memory) => {
      if (await memory.getScope(userId)) await lock(memory);
    });
  }

  unlockScope(userId: string): Promise<void> {
    return this.onBoth((backing) => unlockScope(backing, userId));
  }

  purgeLockedScopes(now = this.clock.now()): Promise<string[]> {
    return this.onBoth((backing) => purgeLockedScopes(backing, now));
  }

  wipeScope(userId: string): Promise<void> {
    return this.onBoth((backing) => backing.wipe(userId));
  }

  wipeAll(): Promise<void> {
    return this.onBoth((backing) => backing.wipeAll());
  }

  /** Whether the user's scope is locked (on the database, or in memory when the database failed). */
  async isLocked(userId: string): Promise<boolean> {
    const [database, memory] = await Promise.allSettled([this.database.getScope(userId), this.memory.getScope(userId)]);
    if (database.status === "fulfilled" && database.value) return database.value.lockedAt !== null;
    if (database.status === "rejected" && !this.databaseFailed) throw database.reason;
    return memory.status === "fulfilled" && memory.value !== undefined && memory.value.lockedAt !== null;
  }

  async currentUser(): Promise<CurrentUserRecord | undefined> {
    const [database, memory] = await Promise.allSettled([this.database.getCurrent(), this.memory.getCurrent()]);
    if (database.status === "fulfilled" && database.value) return database.value;
    if (database.status === "rejected" && !this.databaseFailed) throw database.reason;
    return memory.status === "fulfilled" ? memory.value : undefined;
  }

  setCurrentUser(current: CurrentUserRecord | null): Promise<void> {
    return this.onBoth((backing) => backing.setCurrent(current));
  }
}
