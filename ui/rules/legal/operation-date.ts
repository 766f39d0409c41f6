import { formatCalendarDate, readCalendarDate } from "../dates/calendar-date";

/** The date of the works or of the sale printed on an invoice. */

export const OPERATION_DATE_INVALID = "DATE_TRAVAUX_INVALIDE";
export const OPERATION_DATE_INVALID_MESSAGE =
  "La date des travaux ou de la vente ne peut être ni dans le futur, ni il y a plus d'un an.";

/** The same day one year earlier; 29 February gives 28 February. */
export function oneYearBefore(date: string): string {
  const day = readCalendarDate(date);
  if (day === null) throw new RangeError(`date invalide : ${date}`);
  const leapDay = day.month === 2 && day.day === 29;
  return formatCalendarDate({ year: day.year - 1, month: day.month, day: leapDay ? 28 : day.day });
}

/**
 * Whether the operation date may be printed: neither after today nor more
 * than one year before it (from the same day a year earlier, inclusive).
 * `today` is the organisation's current date, "AAAA-MM-JJ".
 */
export function isOperationDateAllowed(operationDate: string, today: string): boolean {
  if (readCalendarDate(operationDate) === null) return false;
  return operationDate <= today && operationDate >= oneYearBefore(today);
}
