import { type FieldCheck, type FieldKind, failed, passed } from "./field-check";
import { GENERIC_MESSAGES } from "./generic-messages";

/** `true` or `false`. */
export const booleanField: FieldKind<boolean> = {
  check(value) {
    return typeof value === "boolean" ? passed(value) : failed(GENERIC_MESSAGES.notBoolean);
  },
};

/**
 * A whole number from `min` to `max`. `outOfRangeMessage` replaces the generic
 * message where a record gives its own.
 */
export function integerInRange(min: number, max: number, outOfRangeMessage?: string): FieldKind<number> {
  return {
    check(value) {
      if (value === null || value === undefined) return failed(GENERIC_MESSAGES.required);
      if (typeof value !== "number" || !Number.isSafeInteger(value)) return failed(GENERIC_MESSAGES.notInteger);
      if (value < min || value > max) return failed(outOfRangeMessage ?? GENERIC_MESSAGES.outOfRange);
      return passed(value);
    },
  };
}

/** A rate in basis points, 0 to 10000 (100 %). */
export const rateBp: FieldKind<number> = integerInRange(0, 10000);

/** One of a fixed list of values (codes of a vocabulary); `message` replaces the generic one. */
export function oneOf<const V extends string | number>(values: readonly V[], message?: string): FieldKind<V> {
  return {
    check(value) {
      if (value === null || value === undefined) return failed(GENERIC_MESSAGES.required);
      return (values as readonly unknown[]).includes(value)
        ? passed(value as V)
        : failed(message ?? GENERIC_MESSAGES.notInList);
    },
  };
}

/** The kind, or `null` (an absent value is written `null`). */
export function nullable<T>(kind: FieldKind<T>): FieldKind<T | null> {
  return {
    check(value): FieldCheck<T | null> {
      return value === null || value === undefined ? passed(null) : kind.check(value);
    },
  };
}
