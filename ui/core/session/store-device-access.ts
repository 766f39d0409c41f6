// The session rules over the application's on-device store.

import type { ApiClient } from "../api";
import { type DeviceSession, DeviceStorage, isScopeLocked, prefetchOffline } from "../store";
import type { CurrentUser, DeviceAccess, SessionHooks } from "./device-access";
import type { Profile } from "./profile";

export class StoreDeviceAccess implements DeviceAccess {
  readonly #storage: DeviceStorage;
  readonly #client: ApiClient;
  /** The sessions whose offline prefetch is running: a home load meanwhile does not start another. */
  readonly #prefetching = new WeakSet<DeviceSession>();

  constructor(client: ApiClient, storage: DeviceStorage = new DeviceStorage()) {
    this.#client = client;
    this.#storage = storage;
  }

  async purgeLockedScopes(now: number): Promise<void> {
    await this.#storage.purgeLockedScopes(now);
  }

  async getCurrent(): Promise<CurrentUser | null> {
    return (await this.#storage.currentUser()) ?? null;
  }

  setCurrent(current: CurrentUser | null): Promise<void> {
    return this.#storage.setCurrentUser(current);
  }

  isLocked(userId: string): Promise<boolean> {
    return this.#storage.isLocked(userId);
  }

  lockScope(userId: string, now: number): Promise<void> {
    return this.#storage.lockScope(userId, now);
  }

  unlockScope(userId: string): Promise<void> {
    return this.#storage.unlockScope(userId);
  }

  wipe(userId: string): Promise<void> {
    return this.#storage.wipeScope(userId);
  }

  openSession(userId: string, organizationId: string | null, hooks: SessionHooks): Promise<DeviceSession> {
    const onProfile = hooks.onProfile;
    return this.#storage.openSession({
      userId,
      organizationId,
      api: this.#client,
      onSessionLost: hooks.onSessionLost,
      ...(onProfile ? { onProfile: (me: unknown) => onProfile(me as Profile) } : {}),
    });
  }

  isLockedFailure(failure: unknown): boolean {
    return isScopeLocked(failure);
  }

  prefetch(session: DeviceSession, profile: Profile): void {
    if (this.#prefetching.has(session)) return;
    this.#prefetching.add(session);
    prefetchOffline(session, this.#client, profile.role)
      .catch(() => undefined)
      .finally(() => this.#prefetching.delete(session));
  }
}
