import { type FieldKind, failed, passed } from "../fields/field-check";
import { GENERIC_MESSAGES } from "../fields/generic-messages";
import { isSafeOutsideUrl } from "../links/outside-url";

/** An address on the secure web scheme (https), at most `max` characters, as the official sources of rates. */
export function secureUrl(max: number): FieldKind<string> {
  return {
    check(value) {
      if (value === null || value === undefined) return failed(GENERIC_MESSAGES.required);
      if (typeof value !== "string") return failed(GENERIC_MESSAGES.notText);
      if ([...value].length > max) return failed(GENERIC_MESSAGES.tooLong);
      if (!isSafeOutsideUrl(value)) return failed(GENERIC_MESSAGES.badFormat);
      return passed(value);
    },
  };
}
