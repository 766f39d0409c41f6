import { type FieldKind, failed, passed } from "../fields/field-check";
import { GENERIC_MESSAGES } from "../fields/generic-messages";
import { isCalendarDate } from "./calendar-date";

// "AAAA-MM-JJTHH:MM:SS", optional fraction of a second, "Z".
const INSTANT = /^([0-9]{4}-[0-9]{2}-[0-9]{2})T([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9](\.[0-9]{1,9})?Z$/;

/** True for an instant: an ISO 8601 date-time in UTC ending with "Z". */
export function isInstant(text: string): boolean {
  const match = INSTANT.exec(text);
  return match !== null && isCalendarDate(match[1] ?? "");
}

/** An instant (`createdAt`, `updatedAt`, `editedAt`, ...). */
export const instant: FieldKind<string> = {
  check(value) {
    if (value === null || value === undefined) return failed(GENERIC_MESSAGES.required);
    if (typeof value !== "string") return failed(GENERIC_MESSAGES.notText);
    return isInstant(value) ? passed(value) : failed(GENERIC_MESSAGES.badFormat);
  },
};
