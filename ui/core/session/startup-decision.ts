// Decides, once at start, whether to show sign-in, to start online, or to
// start offline on the last known profile.

import { ApiError } from "../api";
import type { DeviceAccess, DeviceSession, SessionHooks } from "./device-access";
import { openSessionForProfile, PROFILE_CACHE_KEY } from "./device-session-opening";
import type { Profile } from "./profile";

export type SignInReason = "SANS_SESSION" | "SESSION_EXPIREE" | "HORS_LIGNE_INCONNU";

export type StartupOutcome =
  | { readonly kind: "CONNEXION"; readonly reason: SignInReason }
  | {
      readonly kind: "HORS_LIGNE";
      readonly me: Profile | null;
      readonly fetchedAt: number | null;
      readonly session: DeviceSession;
    }
  | { readonly kind: "EN_LIGNE"; readonly me: Profile; readonly session: DeviceSession };

export interface StartupClient {
  readonly hasSession: boolean;
  me(): Promise<Profile>;
}

async function forgetCurrentUser(device: DeviceAccess, now: number): Promise<void> {
  const current = await device.getCurrent();
  if (!current) return;
  await device.lockScope(current.userId, now);
  await device.setCurrent(null);
}

export async function decideStartup(
  client: StartupClient,
  device: DeviceAccess,
  hooks: SessionHooks,
  now: () => number = Date.now,
): Promise<StartupOutcome> {
  let opened: DeviceSession | null = null;
  try {
    await device.purgeLockedScopes(now());
    if (!client.hasSession) {
      await forgetCurrentUser(device, now());
      return { kind: "CONNEXION", reason: "SANS_SESSION" };
    }
    let me: Profile;
    try {
      me = await client.me();
    } catch (failure) {
      if (failure instanceof ApiError && failure.status === 401) {
        await forgetCurrentUser(device, now());
        return { kind: "CONNEXION", reason: "SESSION_EXPIREE" };
      }
      const current = await device.getCurrent();
      if (!current) return { kind: "CONNEXION", reason: "HORS_LIGNE_INCONNU" };
      try {
        opened = await device.openSession(current.userId, current.organizationId, hooks);
      } catch (openFailure) {
        if (device.isLockedFailure(openFailure)) return { kind: "CONNEXION", reason: "SESSION_EXPIREE" };
        throw openFailure;
      }
      const cached = await opened.store.cache.get<Profile>(PROFILE_CACHE_KEY);
      return { kind: "HORS_LIGNE", me: cached?.value ?? null, fetchedAt: cached?.fetchedAt ?? null, session: opened };
    }
    opened = await openSessionForProfile(device, me, now(), hooks);
    return { kind: "EN_LIGNE", me, session: opened };
  } catch {
    // A decision that breaks down anywhere starts from sign-in, with nothing left open.
    void opened?.close();
    return { kind: "CONNEXION", reason: "SANS_SESSION" };
  }
}
