// The home data (`home`) as the home reads it. Each member may be missing
// or malformed: it then reads as empty, and gives no card.

import { type ConservationNotice, readNotices } from "./conservation";
import { type HomeCard, readCards } from "./home-card";
import type { HiddenPoint } from "./merge-cards";

export interface PendingAction {
  readonly id: string;
  readonly createdAt: string;
}

export interface AgendaStale {
  readonly label: string;
  readonly since: string | null;
}

export interface HomeRecord {
  readonly radarCandidates: readonly HomeCard[];
  readonly agendaStale: AgendaStale | null;
  readonly conservation: readonly ConservationNotice[];
  readonly hidden: readonly HiddenPoint[];
  readonly briefing: boolean;
  readonly missionsToday: number;
  readonly pendingActions: readonly PendingAction[];
  readonly newRequestIds: readonly string[];
  /** The service's time when it answered, in milliseconds. */
  readonly serverNow: number | null;
}

type Loose = Record<string, unknown>;
const isObject = (value: unknown): value is Loose => typeof value === "object" && value !== null;
const listOf = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);

function instant(value: unknown): number | null {
  if (typeof value !== "string") return null;
  const at = Date.parse(value);
  return Number.isNaN(at) ? null : at;
}

/** The home data, or nothing when there is none (offline, or the call failed). */
export function readHome(value: unknown): HomeRecord | null {
  if (!isObject(value)) return null;
  const stale = value.agendaStale;
  return {
    radarCandidates: readCards(value.radarCandidates),
    agendaStale:
      isObject(stale) && typeof stale.label === "string"
        ? { label: stale.label, since: typeof stale.since === "string" ? stale.since : null }
        : null,
    conservation: readNotices(value.conservation),
    hidden: listOf(value.hidden).filter(
      (point): point is HiddenPoint =>
        isObject(point) && typeof point.family === "string" && typeof point.subject === "string",
    ),
    briefing: value.briefing === true,
    missionsToday: Number.isSafeInteger(value.missionsToday) ? (value.missionsToday as number) : 0,
    pendingActions: listOf(value.pendingActions).filter(
      (action): action is PendingAction =>
        isObject(action) && typeof action.id === "string" && typeof action.createdAt === "string",
    ),
    newRequestIds: listOf(value.newRequestIds).filter((id): id is string => typeof id === "string"),
    serverNow: instant(value.serverNow),
  };
}
