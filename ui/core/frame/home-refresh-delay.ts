// When the shown home is read again, besides each time the window becomes visible.

export const MIN_HOME_REFRESH_MS = 60_000;
/** Also the longest wait: a far (or wrong) boundary never stops the refresh. */
export const DEFAULT_HOME_REFRESH_MS = 300_000;

export interface HomeTiming {
  /** Instant of the next change of the day's points, when the service knows one. */
  readonly nextBoundary?: string | null;
  /** The service's clock when it built the home data. */
  readonly serverNow?: string | null;
}

/**
 * The delay before the next refresh, from the home data and the time elapsed
 * since it was loaded: the time left to the next boundary, kept within 60 to 300 s.
 */
export function homeRefreshDelay(home: HomeTiming | null | undefined, sinceLoadMs: number): number {
  const boundary = home?.nextBoundary ? Date.parse(home.nextBoundary) : Number.NaN;
  const serverNow = home?.serverNow ? Date.parse(home.serverNow) : Number.NaN;
  if (Number.isNaN(boundary) || Number.isNaN(serverNow)) return DEFAULT_HOME_REFRESH_MS;
  const untilBoundary = boundary - serverNow - Math.max(0, sinceLoadMs);
  return Math.min(DEFAULT_HOME_REFRESH_MS, Math.max(MIN_HOME_REFRESH_MS, untilBoundary));
}
