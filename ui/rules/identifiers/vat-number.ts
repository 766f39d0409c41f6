import { type FieldKind, failed, passed } from "../fields/field-check";
import { GENERIC_MESSAGES } from "../fields/generic-messages";
import { removeWhiteSpace } from "../fields/white-space";

export const VAT_NUMBER_MISSING = "numéro de TVA manquant";

const VAT_NUMBER = /^FR[0-9A-Z]{2}[0-9]{9}$/;

// Only a to z are raised, so that no other character becomes one the number accepts.
const upperAscii = (text: string): string => text.replace(/[a-z]/g, (c) => c.toUpperCase());

/**
 * A French intra-community VAT number without white space and in capitals,
 * "" for an empty text, or null when it is not one.
 */
export function normalizeVatNumber(text: string): string | null {
  const number = upperAscii(removeWhiteSpace(text));
  if (number === "") return "";
  return VAT_NUMBER.test(number) ? number : null;
}

/** The VAT number field: empty means `null`. */
export const optionalVatNumber: FieldKind<string | null> = {
  check(value) {
    if (value === null || value === undefined) return passed(null);
    if (typeof value !== "string") return failed(GENERIC_MESSAGES.notText);
    const number = normalizeVatNumber(value);
    if (number === null) return failed(GENERIC_MESSAGES.badFormat);
    return passed(number === "" ? null : number);
  },
};
