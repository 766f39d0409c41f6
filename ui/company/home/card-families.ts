// The families of the points of the day, in priority order: this order sorts
// the cards, and a subject named by two families belongs to the first.

export const FAMILIES = [
  "TVA_MAJOREE",
  "TVA_AN_DERNIER",
  "MISSION_DU_JOUR",
  "ACTIONS",
  "FACTURES_REFUSEES",
  "DEMANDES",
  "AGENDA",
  "CRENEAU",
  "RELANCE_EMAIL",
  "A_FACTURER",
  "DEVIS",
  "DECLARATION",
  "PIECE",
  "TERRAIN",
  "RECUES",
  "VIREMENTS",
  "TAUX",
  "CONSERVATION",
  "URSSAF",
  "SEUIL_TVA",
  "BUDGET",
  "SIGNATURE",
] as const;

export type Family = (typeof FAMILIES)[number];

const RANK: ReadonlyMap<string, number> = new Map(FAMILIES.map((family, index) => [family, index]));

export function isFamily(value: unknown): value is Family {
  return typeof value === "string" && RANK.has(value);
}

/** The family's place in the priority order. */
export function familyRank(family: Family): number {
  return RANK.get(family) ?? FAMILIES.length;
}

/** Families whose points are never hidden, whatever the owner hid. */
export function neverHidden(family: Family): boolean {
  return family === "TVA_MAJOREE" || family === "BUDGET";
}
