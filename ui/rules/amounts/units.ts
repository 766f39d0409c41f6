/** Units of measure of sale lines and catalogue items, with their names. */

export const UNITS = ["PIECE", "HEURE", "JOUR", "M2", "M3", "METRE", "KG", "LITRE", "FORFAIT"] as const;

export type Unit = (typeof UNITS)[number];

export interface UnitNames {
  readonly singular: string;
  readonly plural: string;
  /** Whether a quantity may have decimals (up to 3); otherwise whole units only. */
  readonly decimals: boolean;
}

export const UNIT_NAMES: Readonly<Record<Unit, UnitNames>> = {
  PIECE: { singular: "pièce", plural: "pièces", decimals: false },
  HEURE: { singular: "heure", plural: "heures", decimals: true },
  JOUR: { singular: "jour", plural: "jours", decimals: true },
  M2: { singular: "m²", plural: "m²", decimals: true },
  M3: { singular: "m³", plural: "m³", decimals: true },
  METRE: { singular: "mètre", plural: "mètres", decimals: true },
  KG: { singular: "kg", plural: "kg", decimals: true },
  LITRE: { singular: "litre", plural: "litres", decimals: true },
  FORFAIT: { singular: "forfait", plural: "forfaits", decimals: false },
};

export function isUnit(value: unknown): value is Unit {
  return typeof value === "string" && Object.hasOwn(UNIT_NAMES, value);
}

/** PIECE and FORFAIT count whole units only (multiples of 1000 thousandths). */
export function unitAllowsDecimals(unit: Unit): boolean {
  return UNIT_NAMES[unit].decimals;
}
