/** Code of a computation whose result is beyond what a document may hold. */
export const TOTAL_TROP_GRAND = "TOTAL_TROP_GRAND";

/**
 * Raised when a total goes beyond its bound, or an exact result beyond
 * 2^53 - 1. Editors show it as their "trop grand" message; the service
 * refuses such a document with the same code.
 */
export class TotalTooLargeError extends Error {
  readonly code = TOTAL_TROP_GRAND;

  constructor() {
    super(TOTAL_TROP_GRAND);
    this.name = "TotalTooLargeError";
  }
}

export function isTotalTooLarge(error: unknown): error is TotalTooLargeError {
  return error instanceof TotalTooLargeError;
}
