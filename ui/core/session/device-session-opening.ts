// Opening a user's device session once the service has confirmed who they are.

import { cacheKeys } from "../store";
import type { DeviceAccess, DeviceSession, SessionHooks } from "./device-access";
import { type Profile, scopeOrganization } from "./profile";

/** Cache key of the last profile, read when starting offline. */
export const PROFILE_CACHE_KEY = cacheKeys.me;

export async function openSessionForProfile(
  device: DeviceAccess,
  profile: Profile,
  now: number,
  hooks: SessionHooks,
): Promise<DeviceSession> {
  const userId = profile.user.id;
  const organizationId = scopeOrganization(profile);
  // The same user came back: the scope keeps its outbox and drafts.
  if (await device.isLocked(userId)) await device.unlockScope(userId);
  await device.setCurrent({ userId, organizationId });
  const session = await device.openSession(userId, organizationId, hooks);
  await session.store.cache.set(PROFILE_CACHE_KEY, profile, now);
  return session;
}
