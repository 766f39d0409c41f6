import { characterCount } from "./characters";
import { type FieldKind, failed, passed } from "./field-check";
import { GENERIC_MESSAGES } from "./generic-messages";
import { trimWhiteSpace } from "./white-space";

/** Longest e-mail address, counted as typed. */
export const EMAIL_MAX = 254;

// Local part: dot-separated runs of letters, digits, _ ' + - not ending with ';
// domain: labels of letters, digits and - (not starting with -), each followed
// by a dot; then a final label of at least two letters.
const LOCAL_RUN = "[a-z0-9_'+-]+";
const EMAIL_SHAPE = new RegExp(`^${LOCAL_RUN}(?:\\.${LOCAL_RUN})*(?<!')@(?:[a-z0-9][a-z0-9-]*\\.)+[a-z]{2,}$`);

// Only A to Z are lowered, so no other character can turn into a letter the
// address accepts (as the Kelvin sign would turn into "k").
const lowerAscii = (text: string): string => text.replace(/[A-Z]/g, (c) => c.toLowerCase());

/** The address trimmed and lower-cased, or null when it is not a valid address. */
export function normalizeEmail(text: string): string | null {
  if (characterCount(text) > EMAIL_MAX) return null;
  const address = lowerAscii(trimWhiteSpace(text));
  return EMAIL_SHAPE.test(address) ? address : null;
}

/** A required e-mail address, stored trimmed and lower-cased. */
export const emailAddress: FieldKind<string> = {
  check(value) {
    if (value === null || value === undefined) return failed(GENERIC_MESSAGES.required);
    if (typeof value !== "string") return failed(GENERIC_MESSAGES.notText);
    const address = normalizeEmail(value);
    return address === null ? failed(GENERIC_MESSAGES.invalidEmail) : passed(address);
  },
};

/** An e-mail address or nothing: `null` and an empty (or blank) text give `null`. */
export const optionalEmailAddress: FieldKind<string | null> = {
  check(value) {
    if (value === null || value === undefined) return passed(null);
    if (typeof value === "string" && trimWhiteSpace(value) === "") return passed(null);
    return emailAddress.check(value);
  },
};
