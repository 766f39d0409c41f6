import { MAX_RATE_BP } from "./bounds";

/**
 * Argument checks of the arithmetic. A value that fails them is a
 * programming error (the editors and the service check their inputs first),
 * reported as a RangeError naming the number and its value.
 */

/** A whole, non-negative number that the arithmetic can hold exactly. */
export function isWholeNonNegative(value: number): boolean {
  // Written out rather than Number.isSafeInteger: this runs for every line of every preview.
  return value >= 0 && value <= Number.MAX_SAFE_INTEGER && Math.floor(value) === value;
}

/** Fails with `<name> invalide : <value>` unless the value is whole and non-negative. */
export function requireWholeNonNegative(name: string, value: number): number {
  if (!isWholeNonNegative(value)) throw new RangeError(`${name} invalide : ${value}`);
  return value;
}

/** Fails with `taux invalide : <value>` unless the rate is whole, from 0 to 10000. */
export function requireRateBp(value: number): number {
  if (!isWholeNonNegative(value) || value > MAX_RATE_BP) throw new RangeError(`taux invalide : ${value}`);
  return value;
}
