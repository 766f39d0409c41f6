// The offline prefetch: after each online home load, the reads a user needs
// offline are made once through the cache. Failures are ignored.
import type { DeviceSession } from "./device-session";
import type { Clock } from "./environment";
import { readWithOfflineFallback } from "./offline-read";
import type { PrefetchApi } from "./outbox-api";
import { cacheKeys } from "./records";

/** Missions whose details an owner's prefetch reads. */
export const PREFETCHED_MISSIONS = 30;
/** Draft quotes whose details an owner's prefetch reads. */
export const PREFETCHED_DRAFT_QUOTES = 20;

export type PrefetchRole = "ADMIN" | "FIELD";

interface Identified {
  readonly id: string;
  readonly status?: unknown;
}

/** The records of a list answer that carry an id (the list itself, or its member `field`). */
function listOf(answer: unknown, field: string): Identified[] {
  const list = Array.isArray(answer)
    ? answer
    : typeof answer === "object" && answer !== null && Array.isArray((answer as Record<string, unknown>)[field])
      ? ((answer as Record<string, unknown>)[field] as unknown[])
      : [];
  return list.filter(
    (item): item is Identified =>
      typeof item === "object" && item !== null && typeof (item as { id?: unknown }).id === "string",
  );
}

export async function prefetchOffline(
  session: DeviceSession,
  api: PrefetchApi,
  role: PrefetchRole,
  clock?: Clock,
): Promise<void> {
  const read = async <T>(key: string, request: () => Promise<T>): Promise<T | undefined> => {
    if (session.closed) return undefined;
    try {
      return (await readWithOfflineFallback(session, key, request, clock)).value;
    } catch {
      return undefined;
    }
  };
  const details = async (ids: string[], key: (id: string) => string, request: (id: string) => Promise<unknown>) => {
    for (const id of ids) await read(key(id), () => request(id));
  };

  if (role === "FIELD") {
    const missions = listOf(await read(cacheKeys.fieldMissions, () => api.fieldMissions()), "missions");
    await details(
      missions.map((m) => m.id),
      cacheKeys.fieldMission,
      (id) => api.fieldMission(id),
    );
    return;
  }

  await Promise.all([
    read(cacheKeys.clients, () => api.clients()),
    read(cacheKeys.vat, () => api.vatCategories()),
    read(cacheKeys.catalog, () => api.catalog()),
    read(cacheKeys.quoteSettings, () => api.quoteSettings()),
  ]);
  // Missions and draft quotes side by side: neither waits for the other's details.
  const prefetchMissions = async () => {
    const missions = listOf(await read(cacheKeys.missions("OPEN"), () => api.missions("OPEN")), "missions");
    await details(
      missions.slice(0, PREFETCHED_MISSIONS).map((m) => m.id),
      cacheKeys.mission,
      (id) => api.mission(id),
    );
  };
  const prefetchQuotes = async () => {
    const quotes = listOf(await read(cacheKeys.quotes, () => api.quotes()), "quotes");
    await details(
      quotes
        .filter((q) => q.status === "BROUILLON")
        .slice(0, PREFETCHED_DRAFT_QUOTES)
        .map((q) => q.id),
      cacheKeys.quote,
      (id) => api.quote(id),
    );
  };
  await Promise.all([prefetchMissions(), prefetchQuotes()]);
}
