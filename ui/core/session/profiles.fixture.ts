// Profiles for the tests of the session and the frame.

import type { AdminProfile, FieldProfile } from "../api";

export const owner: AdminProfile = {
  role: "ADMIN",
  user: { id: "u1", displayName: "Ana", email: "ana@example.fr" },
  organization: { id: "o1", name: "Atelier Ana", tradePack: "CHANTIER", timeZone: "Europe/Paris" },
};

export const fieldUser: FieldProfile = {
  role: "FIELD",
  user: { id: "f1", displayName: "Léo" },
  organization: { name: "Atelier Ana", tradePack: null },
};
