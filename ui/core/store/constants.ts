// Fixed figures of the on-device store and the outbox engine.

/** The directory database, shared by every user of the device. */
export const SCOPES_DATABASE = "ardoxa-scopes";
/** Prefix of each user's own database, followed by the user id. */
export const USER_DATABASE_PREFIX = "ardoxa-";

/** At most this many outbox entries not yet `ENVOYE`. */
export const OUTBOX_LIMIT = 100;
/** At most this many drafts not `SYNCHRONISE`. */
export const DRAFTS_LIMIT = 50;

/** First back-off after a failed attempt. */
export const BACKOFF_BASE_MS = 30_000;
/** The back-off never exceeds this. */
export const BACKOFF_MAX_MS = 300_000;
/** Failed attempts after which an item is given up. */
export const ATTEMPTS_BEFORE_GIVING_UP = 20;
/** Pause after a 429 without `retry-after`. */
export const DEFAULT_PAUSE_MS = 60_000;
/** An automatic rerun never comes sooner than this after a pass. */
export const MIN_RERUN_DELAY_MS = 30_000;
/** A scope locked longer than this is wiped. */
export const LOCKED_SCOPE_LIFETIME_MS = 604_800_000;
/** Cross-window lock under which passes run. */
export const SYNC_LOCK_NAME = "ardoxa-sync";

/** Undo window of a field report just captured. */
export const REPORT_UNDO_MS = 5_000;

/** Problem of an item given up after too many failed attempts. */
export const GIVEN_UP_PROBLEM = "TOUJOURS_PAS_PARTI";
