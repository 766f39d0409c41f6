import { daysBetween } from "../dates/day-arithmetic";
import { oneOf } from "../fields/basic-kinds";
import { clockMinutes } from "../fields/clock-time";
import type { FieldKind } from "../fields/field-check";
import type { RecordRule } from "./record-check";

export const BUFFER_CHOICES = [0, 15, 30, 45, 60, 90, 120] as const;
export type BufferMinutes = (typeof BUFFER_CHOICES)[number];

export const BUFFER_NOT_OFFERED = "marge : 0, 15, 30, 45, 60, 90 ou 120 min";
export const BREAK_BOTH_OR_NONE = "pause : début et fin ensemble";
export const BREAK_END_AFTER_START = "pause : la fin doit suivre le début";
export const AT_MOST_31_DAYS = "31 jours au plus";

/** Longest span of a search for free slots, in days. */
export const MAX_SLOT_SEARCH_DAYS = 31;

/** The margin kept around jobs, in minutes. */
export const bufferMinutesField: FieldKind<BufferMinutes> = oneOf(BUFFER_CHOICES, BUFFER_NOT_OFFERED);

/** A break has both a start and an end, or neither; the end follows the start. */
export const breakRule: RecordRule<{ readonly breakStart: string | null; readonly breakEnd: string | null }> = (
  rules,
) => {
  if ((rules.breakStart === null) !== (rules.breakEnd === null)) {
    return [{ field: "breakStart", message: BREAK_BOTH_OR_NONE }];
  }
  if (rules.breakStart !== null && rules.breakEnd !== null) {
    const start = clockMinutes(rules.breakStart) ?? 0;
    const end = clockMinutes(rules.breakEnd) ?? 0;
    if (end <= start) return [{ field: "breakEnd", message: BREAK_END_AFTER_START }];
  }
  return [];
};

/** A search for free slots runs from a day to a day not before it, at most 31 days apart. */
export const slotSearchRule: RecordRule<{ readonly from: string; readonly to: string }> = (search) => {
  const span = daysBetween(search.from, search.to);
  return span < 0 || span > MAX_SLOT_SEARCH_DAYS ? [{ field: "to", message: AT_MOST_31_DAYS }] : [];
};
