// How a mission's planning reads: a day ("Mardi 1er"), a time ("9 h 05"), a
// duration ("45 min", "2 h", "1 h 30"), the owner's "Horaire" and "Date
// prévue", and the field worker's schedule.

import { readCalendarDate, weekDayIndex } from "../../rules/dates/calendar-date";
import { hourText, shortDate, WEEK_DAY_NAMES } from "../../rules/dates/date-texts";
import { instantCalendarDate, instantTime } from "../../rules/dates/instant-texts";

export const NO_DATE = "Sans date";

const capitalised = (word: string) => word.charAt(0).toLocaleUpperCase("fr-FR") + word.slice(1);

/** "Mardi 1er", "Jeudi 14": the week day, capitalised, and the day of the month. */
export function dayText(date: string): string {
  const d = readCalendarDate(date);
  if (!d) return date;
  return `${capitalised(WEEK_DAY_NAMES[weekDayIndex(d)] as string)} ${d.day === 1 ? "1er" : d.day}`;
}

/** "9 h 05" from "09:05". */
export function timeText(time: string): string {
  return hourText(time);
}

/** "45 min" below an hour; else "2 h", or "1 h 30" with the minutes in two digits. */
export function durationText(minutes: number): string {
  if (minutes < 60) return `${minutes} min`;
  const rest = minutes % 60;
  const hours = `${Math.floor(minutes / 60)} h`;
  return rest === 0 ? hours : `${hours} ${String(rest).padStart(2, "0")}`;
}

/** "Lundi 3 → vendredi 7": the first day, then the last with a lower-case first letter. */
export function rangeText(first: string, last: string): string {
  const end = dayText(last);
  return `${dayText(first)} → ${end.charAt(0).toLocaleLowerCase("fr-FR")}${end.slice(1)}`;
}

interface Planned {
  readonly scheduledOn: string | null;
  readonly startTime?: string | null;
  readonly startsAt?: string | null;
  readonly durationMinutes: number | null;
  readonly endsOn: string | null;
}

const spread = (m: Planned): boolean => m.scheduledOn !== null && m.endsOn !== null && m.endsOn !== m.scheduledOn;

/**
 * The owner's "Horaire": the day · the time (with the duration in
 * parentheses), or the range of days; none without a date, or with a date
 * alone.
 */
export function ownerSchedule(m: Planned): string | null {
  if (m.scheduledOn === null) return null;
  if (m.startTime) {
    const duration = m.durationMinutes !== null ? ` (${durationText(m.durationMinutes)})` : "";
    return `${dayText(m.scheduledOn)} · ${timeText(m.startTime)}${duration}`;
  }
  if (spread(m)) return rangeText(m.scheduledOn, m.endsOn as string);
  return null;
}

/** The owner's "Date prévue": "JJ/MM/AAAA", or "Sans date". */
export function plannedDate(m: Pick<Planned, "scheduledOn">): string {
  return m.scheduledOn ? shortDate(m.scheduledOn) : NO_DATE;
}

/**
 * The field worker's schedule: the day and time of `startsAt` in the
 * organisation's zone; else the range of days; else the day; else "Sans date".
 */
export function fieldSchedule(m: Planned, zone: string): string {
  if (m.startsAt) {
    return `${dayText(instantCalendarDate(m.startsAt, zone))} · ${timeText(instantTime(m.startsAt, zone))}`;
  }
  if (spread(m)) return rangeText(m.scheduledOn as string, m.endsOn as string);
  if (m.scheduledOn) return dayText(m.scheduledOn);
  return NO_DATE;
}
