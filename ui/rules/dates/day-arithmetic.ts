import { dateOfDayNumber, dayNumber, formatCalendarDate, readCalendarDate } from "./calendar-date";

const invalidDate = (date: string): Error => new Error(`date invalide : ${date}`);

function dayNumberOf(date: string): number {
  const calendarDate = readCalendarDate(date);
  if (!calendarDate) throw invalidDate(date);
  return dayNumber(calendarDate);
}

/**
 * The date `days` days after `date` (before it when negative), moved in UTC.
 * A malformed date, a day that does not exist, a fractional number of days or
 * a result outside the years 0 to 9999 is a programming error.
 */
export function addDays(date: string, days: number): string {
  if (!Number.isSafeInteger(days)) throw invalidDate(date);
  const result = dateOfDayNumber(dayNumberOf(date) + days);
  if (result.year < 0 || result.year > 9999) throw invalidDate(date);
  return formatCalendarDate(result);
}

/** Signed number of days from `from` to `to` (positive when `to` is later). */
export function daysBetween(from: string, to: string): number {
  return dayNumberOf(to) - dayNumberOf(from);
}
