/** Territories: mainland France with Corsica, and the overseas departments. */
export const TERRITORIES = ["FR_METRO", "REUNION", "GUADELOUPE", "MARTINIQUE", "GUYANE", "MAYOTTE"] as const;
export type Territory = (typeof TERRITORIES)[number];

export const TERRITORY_TIME_ZONES: Readonly<Record<Territory, string>> = {
  FR_METRO: "Europe/Paris",
  REUNION: "Indian/Reunion",
  GUADELOUPE: "America/Guadeloupe",
  MARTINIQUE: "America/Martinique",
  GUYANE: "America/Cayenne",
  MAYOTTE: "Indian/Mayotte",
};

/** The territories offered in the tax questions, with their labels. */
export const TAX_QUESTION_TERRITORIES: readonly { readonly territory: Territory; readonly label: string }[] = [
  { territory: "FR_METRO", label: "Métropole" },
  { territory: "REUNION", label: "La Réunion" },
];
