// The usual length of an appointment for one unit of an item: the choices the
// sheet offers and how they read.

import { UNIT_NAMES, type Unit } from "../../rules/amounts/units";
import { sheetTexts } from "./catalogue-texts";

export const USUAL_LENGTHS: readonly number[] = [15, 30, 45, 60, 90, 120, 180, 240, 480];

/** Hours and days are lengths already: no usual length for them. */
export function offersUsualLength(unit: Unit): boolean {
  return unit !== "HEURE" && unit !== "JOUR";
}

/** The choices, with the item's own value when it is not one of them, in increasing order. */
export function usualLengthChoices(own: number | null): readonly number[] {
  if (own === null || USUAL_LENGTHS.includes(own)) return USUAL_LENGTHS;
  return [...USUAL_LENGTHS, own].sort((a, b) => a - b);
}

/** 15 min, 1 h, 1 h 30, 2 h. */
export function usualLengthText(minutes: number): string {
  if (minutes < 60) return `${minutes} min`;
  const rest = minutes % 60;
  const hours = (minutes - rest) / 60;
  return rest === 0 ? `${hours} h` : `${hours} h ${String(rest).padStart(2, "0")}`;
}

/** "Durée habituelle pour 1 pièce (facultatif)"; no unit for a flat rate. */
export function usualLengthLabel(unit: Unit): string {
  const per = unit === "FORFAIT" ? "" : sheetTexts.durationFor(UNIT_NAMES[unit].singular);
  return `${sheetTexts.duration}${per}${sheetTexts.optional}`;
}
