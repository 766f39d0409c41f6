// The on-device store and outbox: per-user scopes, the outbox of field
// reports, local quote drafts, the cache of service answers, the engine that
// sends the waiting work, and the texts the screens show about them.
//
// The frame creates one `DeviceStorage` and opens a `DeviceSession` per
// signed-in user with it; views call the operations below with that session.

export type { DeviceBacking, RawStore } from "./backing";
export { IdbBacking, userDatabaseName } from "./backing-idb";
export { MemoryBacking } from "./backing-memory";
export * from "./constants";
export type { DeviceSession } from "./device-session";
export { DeviceStorage, type DeviceStorageOptions, type SessionRequest } from "./device-storage";
export { keepAsNewDraft, removeDraft, saveLocalEdit, syncAfterEdit } from "./draft-operations";
export type { LocalEdit } from "./draft-rules";
export { OutboxEngine } from "./engine";
export { browserEnvironment, type Clock, systemClock, type WebViewEnvironment } from "./environment";
export { type OfflineRead, readWithOfflineFallback } from "./offline-read";
export type { OutboxApi, PrefetchApi, SessionApi } from "./outbox-api";
export { type PrefetchRole, prefetchOffline } from "./prefetch";
export * from "./records";
export {
  canRetryReport,
  type FieldCapture,
  putFieldReport,
  removeReport,
  retryReport,
  type ScheduledReport,
} from "./report-operations";
export type { Store } from "./store";
export { isScopeLocked, isStoreFull, ScopeLockedError, StoreFullError } from "./store-errors";
export * from "./texts";
