// Records kept on the device, per user, in the store's object stores.
import type { QuoteInput } from "../api";

export type { QuoteInput };

/** Directory record of one user's scope on this device (`ardoxa-scopes` / `scopes`). */
export interface ScopeRecord {
  userId: string;
  /** The owner's organisation; null for field users. */
  organizationId: string | null;
  lastOpenedAt: number;
  lockedAt: number | null;
}

/** The user the device remembers (`ardoxa-scopes` / `meta` under `current`). */
export interface CurrentUserRecord {
  userId: string;
  organizationId: string | null;
}

export type ReportKind = "VOCAL" | "PHOTO";

export type OutboxState = "PROGRAMME" | "A_ENVOYER" | "ENVOI" | "ENVOYE" | "PAS_ENVOYE";

/** One field report waiting in the outbox. */
export interface OutboxEntry {
  /** Made on the device; also the report's identity on the service (`x-report-id`). */
  id: string;
  missionId: string;
  kind: ReportKind;
  /** The content with its media type; null once sent. */
  blob: Blob | null;
  capturedAtLocal: number;
  /** Length of an audio note (at least 1); null for a photo. */
  durationMs: number | null;
  state: OutboxState;
  attempts: number;
  /** Not retried before this device time (0 = at once). */
  nextTryAt: number;
  problem: string | null;
  sentAt: number | null;
}

export type DraftState = "A_SYNCHRONISER" | "SYNCHRONISE" | "PAS_ENREGISTRE";

/** A quote draft edited on the device. */
export interface LocalDraft {
  /** Made on the device; sent at creation so a repeated creation is recognised. */
  localDraftId: string;
  quoteId: string | null;
  /** The quote as edited in the editor. */
  input: QuoteInput;
  /** Device time of the last local edit; strictly increases with each edit. */
  editedAtLocal: number;
  /** The service's `editedAt` of the version this edit started from. */
  baseEditedAt: string | null;
  dirty: boolean;
  state: DraftState;
  problem: string | null;
  /** For a conflict copy: the quote it was copied from. */
  copyOf: string | null;
  attempts: number;
  nextTryAt: number;
}

/** A service answer kept for offline reading. */
export interface CacheEntry<T = unknown> {
  value: T;
  fetchedAt: number;
}

/** Keys of the cache store. */
export const cacheKeys = {
  me: "me",
  clockOffset: "clock-offset",
  clients: "clients",
  vat: "vat",
  catalog: "catalog",
  quoteSettings: "quote-settings",
  quotes: "quotes",
  quote: (quoteId: string) => `quote:${quoteId}`,
  missions: (state: string) => `missions:${state}`,
  mission: (missionId: string) => `mission:${missionId}`,
  fieldMissions: "field-missions",
  fieldMission: (missionId: string) => `field-mission:${missionId}`,
} as const;

/** Entries still to reach the service count against the outbox limit. */
export function isUnsent(entry: Pick<OutboxEntry, "state">): boolean {
  return entry.state !== "ENVOYE";
}

/** Entries the outbox still has to handle on its own. */
export function isPending(entry: Pick<OutboxEntry, "state">): boolean {
  return entry.state === "PROGRAMME" || entry.state === "A_ENVOYER" || entry.state === "ENVOI";
}

/** Drafts not in step with the service count against the drafts limit. */
export function isUnsynchronised(draft: Pick<LocalDraft, "state">): boolean {
  return draft.state !== "SYNCHRONISE";
}
