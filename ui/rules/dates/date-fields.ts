import { type FieldKind, failed, passed } from "../fields/field-check";
import { GENERIC_MESSAGES } from "../fields/generic-messages";
import { readCalendarDate, readDateShape } from "./calendar-date";

export const DATE_2000_FORMAT = "date attendue au format AAAA-MM-JJ, à partir de 2000";
export const DATE_1900_FORMAT = "date attendue au format AAAA-MM-JJ, à partir de 1900";
export const DATE_DOES_NOT_EXIST = "date inexistante";

function dateKind(firstYear: number, lastYear: number, formatMessage: string): FieldKind<string> {
  return {
    check(value) {
      if (value === null || value === undefined) return failed(GENERIC_MESSAGES.required);
      if (typeof value !== "string") return failed(formatMessage);
      const shape = readDateShape(value);
      if (!shape || shape.year < firstYear || shape.year > lastYear) return failed(formatMessage);
      return readCalendarDate(value) ? passed(value) : failed(DATE_DOES_NOT_EXIST);
    },
  };
}

/** A date "AAAA-MM-JJ" of the years 2000 to 2999 (operation dates, payments, rates). */
export const date2000: FieldKind<string> = dateKind(2000, 2999, DATE_2000_FORMAT);

/** A date "AAAA-MM-JJ" of the years 1900 to 2099 (start of activity). */
export const date1900: FieldKind<string> = dateKind(1900, 2099, DATE_1900_FORMAT);

/** Any real calendar date "AAAA-MM-JJ". */
export const isoDate: FieldKind<string> = dateKind(0, 9999, GENERIC_MESSAGES.badFormat);
