import { type FieldKind, failed, passed } from "./field-check";
import { GENERIC_MESSAGES } from "./generic-messages";
import { removeWhiteSpace } from "./white-space";

/** The sign-in code received by e-mail: six digits once all white space is removed. */
export const loginCode: FieldKind<string> = {
  check(value) {
    if (value === null || value === undefined) return failed(GENERIC_MESSAGES.required);
    if (typeof value !== "string") return failed(GENERIC_MESSAGES.notText);
    const code = removeWhiteSpace(value);
    return /^[0-9]{6}$/.test(code) ? passed(code) : failed(GENERIC_MESSAGES.badFormat);
  },
};
