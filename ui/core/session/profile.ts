// What the session rules read from the signed-in profile.

import type { Profile } from "../api";

export type { Profile };

/** The organisation of a user's device scope: the owner's organisation, none for a field user. */
export function scopeOrganization(profile: Profile): string | null {
  return profile.role === "ADMIN" ? (profile.organization.id ?? null) : null;
}
