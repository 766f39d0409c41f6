import { type FieldKind, failed, passed } from "./field-check";
import { GENERIC_MESSAGES } from "./generic-messages";

export const CLOCK_TIME_FORMAT = "heure attendue au format HH:MM";

const CLOCK_TIME = /^([01][0-9]|2[0-3]):[0-5][0-9]$/;

/** True for a time of day "HH:MM" on 24 hours, 00:00 to 23:59. */
export function isClockTime(text: string): boolean {
  return CLOCK_TIME.test(text);
}

/** Minutes since midnight of a valid "HH:MM" time, or null. */
export function clockMinutes(text: string): number | null {
  if (!isClockTime(text)) return null;
  return Number(text.slice(0, 2)) * 60 + Number(text.slice(3, 5));
}

/** A time of day "HH:MM". */
export const clockTime: FieldKind<string> = {
  check(value) {
    if (value === null || value === undefined) return failed(GENERIC_MESSAGES.required);
    return typeof value === "string" && isClockTime(value) ? passed(value) : failed(CLOCK_TIME_FORMAT);
  },
};
