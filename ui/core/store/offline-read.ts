// Reading through the cache: the service's answer is kept under a cache key;
// when the service cannot be reached, the last kept answer stands in.
import { ApiError } from "../api/api-error";
import type { DeviceSession } from "./device-session";
import type { Clock } from "./environment";
import { systemClock } from "./environment";

export interface OfflineRead<T> {
  readonly value: T;
  /** When the value was received from the service. */
  readonly fetchedAt: number;
  /** True when the service could not be reached and the value came from the cache. */
  readonly fromCache: boolean;
}

/**
 * Calls the service; on success keeps the answer under `key` and gives it
 * fresh. On a failure with status 0 while a device session is open, gives the
 * cached answer instead; with none cached, or on any other failure, raises it.
 */
export async function readWithOfflineFallback<T>(
  session: DeviceSession | null | undefined,
  key: string,
  request: () => Promise<T>,
  clock: Clock = systemClock,
): Promise<OfflineRead<T>> {
  const open = session && !session.closed ? session : undefined;
  let value: T;
  try {
    value = await request();
  } catch (failure) {
    if (!open || !(failure instanceof ApiError) || failure.status !== 0) throw failure;
    const cached = await open.store.cache.get<T>(key).catch(() => undefined);
    if (!cached) throw failure;
    return { value: cached.value, fetchedAt: cached.fetchedAt, fromCache: true };
  }
  const fetchedAt = clock.now();
  if (open) await open.store.cache.set(key, value, fetchedAt).catch(() => undefined);
  return { value, fetchedAt, fromCache: false };
}
