import { type FieldKind, failed, passed } from "../fields/field-check";
import { GENERIC_MESSAGES } from "../fields/generic-messages";
import { removeWhiteSpace } from "../fields/white-space";
import { luhnSum } from "./luhn";

export const SIREN_INVALID = "SIREN invalide";

/** True for exactly 9 digits passing the Luhn check. */
export function isValidSiren(text: string): boolean {
  return /^[0-9]{9}$/.test(text) && luhnSum(text) % 10 === 0;
}

/**
 * A SIREN field: white space removed; empty means none (`null`), otherwise
 * the 9 digits must pass the check.
 */
export const optionalSiren: FieldKind<string | null> = {
  check(value) {
    if (value === null || value === undefined) return passed(null);
    if (typeof value !== "string") return failed(GENERIC_MESSAGES.notText);
    const digits = removeWhiteSpace(value);
    if (digits === "") return passed(null);
    return isValidSiren(digits) ? passed(digits) : failed(SIREN_INVALID);
  },
};
