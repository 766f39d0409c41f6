// Session and team.

import { EMPTY, get, type Id, json, post, SECOND } from "../declare";
import type { PairingCode, Profile, SignupInput, TeamMember } from "../records/session";

export const sessionOperations = {
  signup: json((body: SignupInput) => post<void>("/auth/signup", body)),
  requestCode: json((body: { email: string }) => post<void>("/auth/login/request", body)),
  verifyCode: json((body: { email: string; code: string }) =>
    post<void>("/auth/login/verify", body, { session: "store" }),
  ),
  pair: json((body: { code: string }) => post<void>("/auth/pair", body, { session: "store" })),
  logout: json(() => post<void>("/auth/logout", EMPTY, { limitMs: 10 * SECOND, session: "remove" })),
  me: json(() => get<Profile>("/me", { limitMs: 20 * SECOND })),
  team: json(() => get<TeamMember[]>("/team", { member: "members" })),
  addFieldUser: json((body: { displayName: string }) => post<PairingCode>("/team/field-users", body)),
  newPairingCode: json((userId: Id) => post<PairingCode>(`/team/${userId}/pairing-code`, EMPTY)),
  disable: json((userId: Id) => post<void>(`/team/${userId}/disable`, EMPTY)),
};
