// Records of sign-in, the profile and the team.

import type { Id } from "../declare";

export type Role = "ADMIN" | "FIELD";

export type TradePack = "CHANTIER" | "INTERVENTION" | "COMMANDE" | "DOSSIER";

/** The owner's profile, as `me` returns it. */
export interface AdminProfile {
  role: "ADMIN";
  user: { id: Id; displayName: string; email: string };
  organization: { id: Id; name: string; tradePack: TradePack | null; timeZone?: string | null };
  serverTime?: string;
}

/** A field user's profile, as `me` returns it. */
export interface FieldProfile {
  role: "FIELD";
  user: { id: Id; displayName: string };
  organization: { name: string; tradePack: TradePack | null; timeZone?: string | null };
  serverTime?: string;
}

export type Profile = AdminProfile | FieldProfile;

export interface SignupInput {
  organizationName: string;
  displayName: string;
  email: string;
}

export interface TeamMember {
  id: Id;
  displayName: string;
  role: Role;
  status: "ACTIVE" | "DISABLED";
  hasActiveSession: boolean;
}

/** The answer of `addFieldUser` and `newPairingCode`. */
export interface PairingCode {
  userId: Id;
  code: string;
  expiresAt: string;
}
