// A reception or a recount as typed: whether it can be saved, and the
// difference a recount makes with what is recorded.

import { parseQuantity, quantityWithUnit } from "../../rules/amounts/quantities";
import type { Unit } from "../../rules/amounts/units";
import { entryTexts } from "./catalogue-texts";

export type EntryMode = "reception" | "recount";

/** The longest quantity text sent (once trimmed). */
export const QUANTITY_MAX_CHARS = 20;
export const NOTE_MAX = 200;

/**
 * Why the typed quantity cannot be saved, or null: it must read in the
 * item's unit, and a reception must not be 0 (a recount of 0 is fine).
 */
export function entryRefusal(text: string, unit: Unit, mode: EntryMode): string | null {
  const parsed = parseQuantity(text, unit);
  if ("error" in parsed) return parsed.error === "UNITE_ENTIERE" ? entryTexts.wholeUnits : entryTexts.badQuantity;
  if (mode === "reception" && parsed.qtyMilli === 0) return entryTexts.badQuantity;
  return null;
}

/** "Écart : -3 pièces" for 7 counted against 10, "+" before a positive one; null until the text reads. */
export function recountDifference(text: string, unit: Unit, physicalMilli: number): string | null {
  const parsed = parseQuantity(text, unit);
  if ("error" in parsed) return null;
  const difference = parsed.qtyMilli - physicalMilli;
  return entryTexts.difference(`${difference > 0 ? "+" : ""}${quantityWithUnit(difference, unit)}`);
}
