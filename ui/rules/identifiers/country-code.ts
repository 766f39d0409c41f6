import { type FieldKind, failed, passed } from "../fields/field-check";

export const COUNTRY_CODE_INVALID = "Code pays invalide";
export const DEFAULT_COUNTRY = "FR";

/** True for a country code: two capital letters. */
export function isCountryCode(text: string): boolean {
  return /^[A-Z]{2}$/.test(text);
}

/** A country code; "FR" when none is given. */
export const countryCode: FieldKind<string> = {
  check(value) {
    if (value === null || value === undefined || value === "") return passed(DEFAULT_COUNTRY);
    return typeof value === "string" && isCountryCode(value) ? passed(value) : failed(COUNTRY_CODE_INVALID);
  },
};
