import { characterCount } from "../fields/characters";
import { type FieldKind, failed, passed } from "../fields/field-check";
import { GENERIC_MESSAGES } from "../fields/generic-messages";
import { removeWhiteSpace } from "../fields/white-space";
import { luhnSum } from "./luhn";

export const SIRET_INVALID = "SIRET invalide";

/** Longest SIRET accepted as typed (with its spaces). */
export const SIRET_TYPED_MAX = 30;

// Establishments of La Poste share this SIREN; their numbers follow a sum of
// digits that is a multiple of 5 instead of the Luhn check.
const LA_POSTE_PREFIX = "356000000";

function digitSum(digits: string): number {
  let sum = 0;
  for (const digit of digits) sum += Number(digit);
  return sum;
}

/**
 * The 14 digits of a valid SIRET typed with or without white space, or null.
 * Fourteen zeros are refused.
 */
export function normalizeSiret(text: string): string | null {
  const digits = removeWhiteSpace(text);
  if (!/^[0-9]{14}$/.test(digits) || digits === "00000000000000") return null;
  const valid = digits.startsWith(LA_POSTE_PREFIX) ? digitSum(digits) % 5 === 0 : luhnSum(digits) % 10 === 0;
  return valid ? digits : null;
}

/** A SIRET field: at most 30 characters as typed, stored as its 14 digits. */
export const siret: FieldKind<string> = {
  check(value) {
    if (value === null || value === undefined) return failed(GENERIC_MESSAGES.required);
    if (typeof value !== "string" || characterCount(value) > SIRET_TYPED_MAX) return failed(SIRET_INVALID);
    const digits = normalizeSiret(value);
    return digits === null ? failed(SIRET_INVALID) : passed(digits);
  },
};
