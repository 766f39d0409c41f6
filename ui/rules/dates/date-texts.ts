import { readCalendarDate, weekDayIndex } from "./calendar-date";

export const MONTH_NAMES = [
  "janvier",
  "février",
  "mars",
  "avril",
  "mai",
  "juin",
  "juillet",
  "août",
  "septembre",
  "octobre",
  "novembre",
  "décembre",
] as const;

/** Week days, Sunday first. */
export const WEEK_DAY_NAMES = ["dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"] as const;

const SHORT_DATE = /^([0-9]{4})-([0-9]{2})-([0-9]{2})/;
const HOUR = /^([0-9]{2}):([0-9]{2})$/;

/**
 * "JJ/MM/AAAA" from a date "AAAA-MM-JJ" or the first ten characters of an
 * instant: a rearrangement of the text, without any time zone. A text of
 * another shape is given back as is.
 */
export function shortDate(dateOrInstant: string): string {
  const match = SHORT_DATE.exec(dateOrInstant);
  return match ? `${match[3]}/${match[2]}/${match[1]}` : dateOrInstant;
}

/** "1er mars", "14 avril". A text that is not a real date is given back as is. */
export function dayAndMonth(date: string): string {
  const d = readCalendarDate(date);
  if (!d) return date;
  return `${d.day === 1 ? "1er" : String(d.day)} ${MONTH_NAMES[d.month - 1]}`;
}

/** "lundi 1er mars", "mardi 14 avril": the week day of the calendar date itself. */
export function longDay(date: string): string {
  const d = readCalendarDate(date);
  if (!d) return date;
  return `${WEEK_DAY_NAMES[weekDayIndex(d)]} ${dayAndMonth(date)}`;
}

/** "9 h 05", "14 h 30" from "HH:MM". Another text is given back as is. */
export function hourText(time: string): string {
  const match = HOUR.exec(time);
  return match ? `${Number(match[1])} h ${match[2]}` : time;
}

/**
 * A proposed slot: "lundi 1er mars, de 9 h 00 à 10 h 30", or, over more than
 * one day, "3 jours à partir du lundi 1er mars, 9 h 00".
 */
export function slotText(date: string, start: string, end: string, days?: number | null): string {
  if (days !== undefined && days !== null && days > 1) {
    return `${days} jours à partir du ${longDay(date)}, ${hourText(start)}`;
  }
  return `${longDay(date)}, de ${hourText(start)} à ${hourText(end)}`;
}

/** "avant le JJ/MM/AAAA". */
export function beforeText(date: string): string {
  return `avant le ${shortDate(date)}`;
}
