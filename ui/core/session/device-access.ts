// What the session rules need from the on-device store: the scopes of the
// device's users and the opening of one user's device session. The frame
// gives the store's own implementation (store-device-access.ts); tests give
// an in-memory stand-in.

import type { DeviceSession } from "../store";
import type { Profile } from "./profile";

export type { DeviceSession };

export interface CurrentUser {
  readonly userId: string;
  readonly organizationId: string | null;
}

export interface SessionHooks {
  /** The outbox met a 401: the frame returns to sign-in. */
  readonly onSessionLost: () => void;
  /** `me` answered during a reconnect. */
  readonly onProfile?: (me: Profile) => void;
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
  openSession(userId: string, organizationId: string | null, hooks: SessionHooks): Promise<DeviceSession>;
  isLockedFailure(failure: unknown): boolean;
  /** Reads in the background what the user needs offline (once at a time per session); failures are ignored. */
  prefetch(session: DeviceSession, profile: Profile): void;
}
