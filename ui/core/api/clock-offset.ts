// The difference between the service's clock and the device's clock.

/**
 * The offset carried by a successful JSON result: its `serverTime` member, when
 * it is text that parses as a date-time, minus the device's time. Undefined when
 * the result carries no usable `serverTime`.
 */
export function offsetFromResult(result: unknown, deviceNowMs: number): number | undefined {
  if (typeof result !== "object" || result === null) return undefined;
  const serverTime = (result as { serverTime?: unknown }).serverTime;
  if (typeof serverTime !== "string") return undefined;
  const serviceMs = Date.parse(serverTime);
  if (!Number.isFinite(serviceMs)) return undefined;
  return serviceMs - deviceNowMs;
}

/** A device time turned into the service's time, as an ISO 8601 date-time in UTC. */
export function serviceTimeOf(deviceMs: number, offsetMs: number | undefined): string {
  return new Date(deviceMs + (offsetMs ?? 0)).toISOString();
}
