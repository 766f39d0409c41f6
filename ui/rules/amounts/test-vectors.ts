import { readFileSync } from "node:fs";
import { TOTAL_TROP_GRAND, TotalTooLargeError } from "./errors";

/**
 * Test support: reads the shared vectors of testdata/amounts/, which the
 * service's tests read too, so that both computations agree to the cent
 * and to the message.
 */
export function readAmountVectors<T>(file: string): T {
  const url = new URL(`../../../testdata/amounts/${file}`, import.meta.url);
  return JSON.parse(readFileSync(url, "utf8")) as T;
}

export type Outcome<T> = { readonly value: T } | { readonly error: string };

/**
 * Runs a computation and gives its value or its error message. Errors are
 * checked to be of the expected class: TOTAL_TROP_GRAND a TotalTooLargeError,
 * any other a RangeError (a programming error).
 */
export function outcomeOf<T>(compute: () => T): Outcome<T> {
  try {
    return { value: compute() };
  } catch (error) {
    const expected = error instanceof Error && error.message === TOTAL_TROP_GRAND ? TotalTooLargeError : RangeError;
    if (!(error instanceof expected)) throw error;
    return { error: error.message };
  }
}

/** The outcome a vector expects: its `error`, or the value under `key`. */
export function expectedOutcome<T>(vector: object, key: string): Outcome<T> {
  const record = vector as Record<string, unknown>;
  return typeof record.error === "string" ? { error: record.error } : { value: record[key] as T };
}
