// The clock offset for timestamps sent to the service: the API client's when
// it has one, else the last one stored on the device.

/** The offset to use, and whether it must be stored as the new last known one. */
export function chooseClockOffset(
  clientOffset: number | undefined,
  storedOffset: number | undefined,
): { offset: number; store: boolean } {
  if (clientOffset !== undefined) return { offset: clientOffset, store: clientOffset !== storedOffset };
  return { offset: storedOffset ?? 0, store: false };
}
