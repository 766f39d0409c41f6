/**
 * Calendar dates "AAAA-MM-JJ" on the proleptic Gregorian calendar, computed on
 * whole day numbers so that no time zone or summer time can shift them. A day
 * is real exactly when that day at midnight UTC prints back as the same text.
 */

const DATE_SHAPE = /^([0-9]{4})-([0-9]{2})-([0-9]{2})$/;

export interface CalendarDate {
  readonly year: number;
  readonly month: number;
  readonly day: number;
}

/** The three numbers of a text shaped "AAAA-MM-JJ", real day or not. */
export function readDateShape(text: string): CalendarDate | null {
  const match = DATE_SHAPE.exec(text);
  if (!match) return null;
  return { year: Number(match[1]), month: Number(match[2]), day: Number(match[3]) };
}

export function isLeapYear(year: number): boolean {
  return (year % 4 === 0 && year % 100 !== 0) || year % 400 === 0;
}

export function daysInMonth(year: number, month: number): number {
  if (month === 2) return isLeapYear(year) ? 29 : 28;
  return month === 4 || month === 6 || month === 9 || month === 11 ? 30 : 31;
}

function isRealDay({ year, month, day }: CalendarDate): boolean {
  return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month);
}

/** The date of a text "AAAA-MM-JJ" that names a real day, or null. */
export function readCalendarDate(text: string): CalendarDate | null {
  const date = readDateShape(text);
  return date && isRealDay(date) ? date : null;
}

/** True for a text "AAAA-MM-JJ" naming a real day. */
export function isCalendarDate(text: string): boolean {
  return readCalendarDate(text) !== null;
}

/** Days from 1970-01-01 to the date (negative before). */
export function dayNumber({ year, month, day }: CalendarDate): number {
  const y = month <= 2 ? year - 1 : year;
  const era = Math.floor(y / 400);
  const yearOfEra = y - era * 400;
  const dayOfYear = Math.floor((153 * (month + (month > 2 ? -3 : 9)) + 2) / 5) + day - 1;
  const dayOfEra = yearOfEra * 365 + Math.floor(yearOfEra / 4) - Math.floor(yearOfEra / 100) + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

/** The date that is `days` days after 1970-01-01. */
export function dateOfDayNumber(days: number): CalendarDate {
  const z = days + 719468;
  const era = Math.floor(z / 146097);
  const dayOfEra = z - era * 146097;
  const yearOfEra = Math.floor(
    (dayOfEra - Math.floor(dayOfEra / 1460) + Math.floor(dayOfEra / 36524) - Math.floor(dayOfEra / 146096)) / 365,
  );
  const dayOfYear = dayOfEra - (365 * yearOfEra + Math.floor(yearOfEra / 4) - Math.floor(yearOfEra / 100));
  const mp = Math.floor((5 * dayOfYear + 2) / 153);
  const day = dayOfYear - Math.floor((153 * mp + 2) / 5) + 1;
  const month = mp < 10 ? mp + 3 : mp - 9;
  return { year: yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day };
}

const two = (n: number): string => String(n).padStart(2, "0");

/** The text "AAAA-MM-JJ" of a date whose year is 0 to 9999. */
export function formatCalendarDate({ year, month, day }: CalendarDate): string {
  return `${String(year).padStart(4, "0")}-${two(month)}-${two(day)}`;
}

/** Day of the week of a date: 0 for Sunday to 6 for Saturday. */
export function weekDayIndex(date: CalendarDate): number {
  return (((dayNumber(date) + 4) % 7) + 7) % 7;
}
