// Scope operations: each user of the device has a scope, locked when their
// session ends, unlocked when they come back, wiped at sign-out and purged
// once locked for more than 7 days.
import type { DeviceBacking, RawStore } from "./backing";
import { LOCKED_SCOPE_LIFETIME_MS } from "./constants";
import type { ScopeRecord } from "./records";
import { ScopeLockedError } from "./store-errors";

/** Whether a scope has been locked for more than the locked lifetime at `now`. */
export function isScopeExpired(scope: Pick<ScopeRecord, "lockedAt">, now: number): boolean {
  return scope.lockedAt !== null && now - scope.lockedAt > LOCKED_SCOPE_LIFETIME_MS;
}

/** Whether opening a scope for `organizationId` must first delete the user's data. */
export function organisationChanged(stored: ScopeRecord | undefined, organizationId: string | null): boolean {
  return (
    stored !== undefined &&
    stored.organizationId !== null &&
    organizationId !== null &&
    stored.organizationId !== organizationId
  );
}

/**
 * Opens the user's scope: fails with the locked error when it is locked;
 * deletes the user's data first when it belonged to another organisation.
 */
export async function openScope(
  backing: DeviceBacking,
  userId: string,
  organizationId: string | null,
  now: number,
): Promise<RawStore> {
  const stored = await backing.getScope(userId);
  if (stored?.lockedAt != null) throw new ScopeLockedError(userId);
  if (organisationChanged(stored, organizationId)) await backing.deleteDatabase(userId);
  await backing.putScope({
    userId,
    organizationId: organizationId ?? stored?.organizationId ?? null,
    lastOpenedAt: now,
    lockedAt: null,
  });
  return backing.openRaw(userId);
}

/** Locks the user's scope: the cache is cleared, the outbox and drafts are kept. */
export async function lockScope(backing: DeviceBacking, userId: string, now: number): Promise<void> {
  const raw = await backing.openRaw(userId);
  try {
    await raw.clear("cache");
  } finally {
    raw.close();
  }
  const stored = await backing.getScope(userId);
  await backing.putScope({
    userId,
    organizationId: stored?.organizationId ?? null,
    lastOpenedAt: stored?.lastOpenedAt ?? now,
    lockedAt: now,
  });
}

export async function unlockScope(backing: DeviceBacking, userId: string): Promise<void> {
  const stored = await backing.getScope(userId);
  if (!stored) return;
  await backing.putScope({ ...stored, lockedAt: null });
}

/** Wipes every scope locked for more than 7 days; gives the users wiped. */
export async function purgeLockedScopes(backing: DeviceBacking, now: number): Promise<string[]> {
  const expired = (await backing.listScopes()).filter((scope) => isScopeExpired(scope, now));
  for (const scope of expired) await backing.wipe(scope.userId);
  return expired.map((scope) => scope.userId);
}
