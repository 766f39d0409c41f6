// Timestamps sent to the service: device time plus the clock offset. The
// offset is the API client's when it has one, else the last one stored.

/** The offset to use, and whether it must be stored as the new last known one. */
export function chooseClockOffset(
  clientOffset: number | undefined,
  storedOffset: number | undefined,
): { offset: number; store: boolean } {
  if (clientOffset !== undefined) return { offset: clientOffset, store: clientOffset !== storedOffset };
  return { offset: storedOffset ?? 0, store: false };
}

/** A device time turned into service time, as an ISO 8601 UTC date-time. */
export function toServiceTime(deviceTime: number, offset: number): string {
  return new Date(deviceTime + offset).toISOString();
}
