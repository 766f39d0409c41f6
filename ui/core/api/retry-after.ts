// The delay a 429 answer asks for, from its `retry-after` header.

/**
 * Reads `retry-after` as a number of seconds. Only a finite number above zero
 * gives a delay; a missing header, zero or an HTTP date gives none.
 */
export function retryAfterMs(header: string | null): number | undefined {
  if (header === null || header.trim() === "") return undefined;
  const seconds = Number(header.trim());
  if (!Number.isFinite(seconds) || seconds <= 0) return undefined;
  return Math.ceil(seconds * 1000);
}
