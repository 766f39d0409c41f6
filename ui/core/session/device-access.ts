// What the session rules need from the on-device store: the scopes of the
// device's users and the device session of one user. The frame gives the
// store's own implementation (store-device-access.ts); tests give a fake.

import type { Profile } from "./profile";

export interface CurrentUser {
  readonly userId: string;
  readonly organizationId: string | null;
}

export interface CachedValue<T> {
  readonly value: T;
  readonly fetchedAt: number;
}

/** A local quote draft, as far as counting unsent work needs it. */
export interface DraftState {
  readonly dirty: boolean;
  readonly state: string;
}

/** The open per-user store and its outbox engine. */
export interface DeviceSession {
  readonly userId: string;
  /** True when the on-device database could not be used and an in-memory store stands in. */
  readonly volatile: boolean;
  countUnsentReports(): Promise<number>;
  listDrafts(): Promise<readonly DraftState[]>;
  readCache<T>(key: string): Promise<CachedValue<T> | undefined>;
  writeCache(key: string, value: unknown, time: number): Promise<void>;
  /** Reads the missions, quotes and the rest a user needs offline, in the background. */
  prefetch(profile: Profile): void;
  close(): void;
}

export interface DeviceAccess {
  /** Wipes every scope locked for more than 7 days. */
  purgeLockedScopes(now: number): Promise<void>;
  getCurrent(): Promise<CurrentUser | null>;
  setCurrent(current: CurrentUser | null): Promise<void>;
  isLocked(userId: string): Promise<boolean>;
  /** Clears the user's cache and marks the scope locked; outbox and drafts are kept. */
  lockScope(userId: string, now: number): Promise<void>;
  unlockScope(userId: string): Promise<void>;
  /** Deletes the user's database and scope, and forgets the current user if it was this one. */
  wipe(userId: string): Promise<void>;
  /** Opens the user's store and starts the outbox; fails with `isLockedFailure` when the scope is locked. */
  openSession(userId: string, organizationId: string | null): Promise<DeviceSession>;
  isLockedFailure(failure: unknown): boolean;
}
