import { type FieldKind, failed, passed } from "../fields/field-check";
import { GENERIC_MESSAGES } from "../fields/generic-messages";
import type { Territory } from "./territories";

const POSTAL_CODE = /^[0-9]{5}$/;

const OVERSEAS: Readonly<Record<string, Territory>> = {
  "971": "GUADELOUPE",
  "972": "MARTINIQUE",
  "973": "GUYANE",
  "974": "REUNION",
  "976": "MAYOTTE",
};

/** True for a French postal code: exactly 5 digits. */
export function isPostalCode(text: string): boolean {
  return POSTAL_CODE.test(text);
}

/**
 * The territory of a postal code: none for a text that is not 5 digits, the
 * overseas department of "97x"/"98x" codes (none for the others), otherwise
 * mainland France.
 */
export function territoryOfPostalCode(postalCode: string): Territory | null {
  if (!isPostalCode(postalCode)) return null;
  if (postalCode.startsWith("97") || postalCode.startsWith("98")) return OVERSEAS[postalCode.slice(0, 3)] ?? null;
  return "FR_METRO";
}

/** True for a postal code of Corsica: "20" followed by three digits. */
export function isCorsica(postalCode: string): boolean {
  return /^20[0-9]{3}$/.test(postalCode);
}

/** A French postal code field (company identity). */
export const postalCode: FieldKind<string> = {
  check(value) {
    if (value === null || value === undefined) return failed(GENERIC_MESSAGES.required);
    return typeof value === "string" && isPostalCode(value) ? passed(value) : failed(GENERIC_MESSAGES.badFormat);
  },
};
