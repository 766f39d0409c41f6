// An in-memory stand-in for the on-device store, for the session and frame tests.

import type { Profile } from "../api";
import type { CacheEntry, LocalDraft } from "../store";
import type { CurrentUser, DeviceAccess, DeviceSession, SessionHooks } from "./device-access";

interface FakeScope {
  organizationId: string | null;
  lockedAt: number | null;
  cache: Map<string, CacheEntry>;
  unsentReports: number;
  drafts: Pick<LocalDraft, "dirty" | "state">[];
}

/** The parts of a device session the frame uses. */
export class FakeSession {
  closed = false;
  readonly volatile = false;
  readonly store;

  constructor(
    readonly userId: string,
    scope: FakeScope,
    readonly hooks: SessionHooks,
    private readonly device: { readonly log: string[]; closing: Promise<void> },
  ) {
    this.store = {
      userId,
      outbox: { countUnsent: async () => scope.unsentReports },
      drafts: { list: async () => scope.drafts },
      cache: {
        get: async (key: string) => scope.cache.get(key),
        set: async (key: string, value: unknown, time: number) => void scope.cache.set(key, { value, fetchedAt: time }),
        clear: async () => scope.cache.clear(),
      },
      close: () => undefined,
    };
  }

  /** Closed at once; the store lets go once the device's `closing` has settled. */
  async close() {
    this.closed = true;
    await this.device.closing;
    this.device.log.push(`closed ${this.userId}`);
  }
}

export class FakeDevice implements DeviceAccess {
  readonly scopes = new Map<string, FakeScope>();
  current: CurrentUser | null = null;
  readonly sessions: FakeSession[] = [];
  readonly prefetched: Profile[] = [];
  readonly log: string[] = [];
  failOpen: Error | null = null;
  /** What closing a session waits for (an engine pass writing back), settled by default. */
  closing: Promise<void> = Promise.resolve();

  /** A user known to the device, optionally locked, with what their store holds. */
  addScope(userId: string, options: Partial<FakeScope> & { current?: boolean } = {}): FakeScope {
    const scope: FakeScope = {
      organizationId: options.organizationId ?? null,
      lockedAt: options.lockedAt ?? null,
      cache: options.cache ?? new Map(),
      unsentReports: options.unsentReports ?? 0,
      drafts: options.drafts ?? [],
    };
    this.scopes.set(userId, scope);
    if (options.current) this.current = { userId, organizationId: scope.organizationId };
    return scope;
  }

  async purgeLockedScopes(now: number) {
    this.log.push("purge");
    for (const [id, scope] of this.scopes) {
      if (scope.lockedAt !== null && now - scope.lockedAt > 604_800_000) this.scopes.delete(id);
    }
  }
  async getCurrent() {
    return this.current;
  }
  async setCurrent(current: CurrentUser | null) {
    this.log.push(current ? `current ${current.userId}` : "forget current");
    this.current = current;
  }
  async isLocked(userId: string) {
    return (this.scopes.get(userId)?.lockedAt ?? null) !== null;
  }
  async lockScope(userId: string, now: number) {
    this.log.push(`lock ${userId}`);
    const scope = this.scopes.get(userId);
    if (!scope) return;
    scope.cache.clear();
    scope.lockedAt = now;
  }
  async unlockScope(userId: string) {
    this.log.push(`unlock ${userId}`);
    const scope = this.scopes.get(userId);
    if (scope) scope.lockedAt = null;
  }
  async wipe(userId: string) {
    this.log.push(`wipe ${userId}`);
    this.scopes.delete(userId);
    if (this.current?.userId === userId) this.current = null;
  }
  async openSession(userId: string, organizationId: string | null, hooks: SessionHooks) {
    if (this.failOpen) throw this.failOpen;
    let scope = this.scopes.get(userId);
    if (scope?.lockedAt != null) throw new Error("VERROUILLE");
    if (
      !scope ||
      (scope.organizationId !== null && organizationId !== null && scope.organizationId !== organizationId)
    ) {
      scope = this.addScope(userId, { organizationId });
    }
    scope.organizationId = organizationId ?? scope.organizationId;
    this.log.push(`open ${userId}`);
    const session = new FakeSession(userId, scope, hooks, this);
    this.sessions.push(session);
    return session as unknown as DeviceSession;
  }
  isLockedFailure(failure: unknown) {
    return failure instanceof Error && failure.message === "VERROUILLE";
  }
  prefetch(_session: DeviceSession, profile: Profile) {
    this.prefetched.push(profile);
  }
}
