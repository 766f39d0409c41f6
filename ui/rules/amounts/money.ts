import { removeWhiteSpace } from "../fields/white-space";
import { groupThousands, twoDigits } from "./digits";

/**
 * French texts of amounts in euro cents, and the parser of typed amounts.
 * Amounts use plain spaces (U+0020) only: between groups of three digits
 * and before the euro sign.
 */

function requireCents(cents: number): void {
  if (!Number.isSafeInteger(cents)) throw new RangeError(`montant invalide : ${cents}`);
}

/** 123456789 gives "1 234 567,89 €", -5 gives "-0,05 €", 0 gives "0,00 €". */
export function moneyText(cents: number): string {
  requireCents(cents);
  const abs = cents < 0 ? -cents : cents;
  const rest = abs % 100;
  const sign = cents < 0 ? "-" : "";
  return `${sign}${groupThousands((abs - rest) / 100)},${twoDigits(rest)} €`;
}

/** Cents rounded to the nearest euro, halves upwards: 123450 gives "1 235 €". */
export function wholeEuroTextOfCents(cents: number): string {
  requireCents(cents);
  const rest = ((cents % 100) + 100) % 100;
  const floor = (cents - rest) / 100;
  return wholeEuroText(rest >= 50 ? floor + 1 : floor);
}

/** Whole euros grouped by three: 1235 gives "1 235 €". */
export function wholeEuroText(euros: number): string {
  requireCents(euros);
  const sign = euros < 0 ? "-" : "";
  return `${sign}${groupThousands(euros < 0 ? -euros : euros)} €`;
}

/**
 * Text pre-filling a price field: empty for null, whole euros alone ("150"),
 * otherwise euros, a comma and two-digit cents ("150,50"). No grouping.
 */
export function moneyInputText(cents: number | null): string {
  if (cents === null) return "";
  requireCents(cents);
  const abs = cents < 0 ? -cents : cents;
  const rest = abs % 100;
  const sign = cents < 0 ? "-" : "";
  const euros = (abs - rest) / 100;
  return rest === 0 ? `${sign}${euros}` : `${sign}${euros},${twoDigits(rest)}`;
}

const MONEY_PATTERN = /^(\d{1,7})(?:[.,](\d{1,2}))?$/;

/** The largest value the parser reads: 9999999,99. */
export const MAX_PARSED_CENTS = 999_999_999;

/**
 * Reads a typed amount into cents: white space removed, then 1 to 7 digits,
 * optionally "." or "," and 1 or 2 digits (12,5 is 1250). Anything else
 * (a sign, a third decimal, another separator, "€", nothing) gives null.
 * The same parser reads a percentage typed as 12,5 into 1250 basis points.
 */
export function parseMoney(text: string): number | null {
  const match = MONEY_PATTERN.exec(removeWhiteSpace(text));
  if (match === null) return null;
  const decimals = match[2] ?? "";
  return Number(match[1]) * 100 + (decimals.length === 0 ? 0 : Number(decimals.padEnd(2, "0")));
}
