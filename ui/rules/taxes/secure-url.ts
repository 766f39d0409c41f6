import { type FieldKind, failed, passed } from "../fields/field-check";
import { GENERIC_MESSAGES } from "../fields/generic-messages";

/** An address on the secure web scheme (https), at most `max` characters, as the official sources of rates. */
export function secureUrl(max: number): FieldKind<string> {
  return {
    check(value) {
      if (value === null || value === undefined) return failed(GENERIC_MESSAGES.required);
      if (typeof value !== "string") return failed(GENERIC_MESSAGES.notText);
      if ([...value].length > max) return failed(GENERIC_MESSAGES.tooLong);
      if (!isSecureUrl(value)) return failed(GENERIC_MESSAGES.badFormat);
      return passed(value);
    },
  };
}

/** True for an absolute https address with a host, written without spaces or control characters. */
export function isSecureUrl(text: string): boolean {
  // biome-ignore lint/suspicious/noControlCharactersInRegex: refuses control characters in an address
  if (!/^https:\/\//i.test(text) || /[\s\u0000-\u001f\u007f]/.test(text)) return false;
  try {
    const url = new URL(text);
    return url.protocol === "https:" && url.hostname !== "";
  } catch {
    return false;
  }
}
