// What a failed send means for the item and for the pass, by HTTP status.
import { ApiError, UNREADABLE_FAILURE } from "../api/api-error";
import { backoffDelay } from "./backoff";
import { ATTEMPTS_BEFORE_GIVING_UP, DEFAULT_PAUSE_MS, GIVEN_UP_PROBLEM } from "./constants";

/** A failure of a send as the outbox reads it. */
export type SendFailure = Pick<ApiError, "status" | "code" | "retryAfterMs">;

/** Anything thrown that is not a service failure counts as a send without answer. */
export function asSendFailure(failure: unknown): SendFailure {
  return failure instanceof ApiError ? failure : { status: 0, code: UNREADABLE_FAILURE };
}

export type FailureClass = "session" | "pause" | "definitive" | "retry";

const DEFINITIVE = new Set([400, 403, 404, 409, 410, 413, 415, 422]);

export function classifyStatus(status: number): FailureClass {
  if (status === 401) return "session";
  if (status === 429) return "pause";
  if (DEFINITIVE.has(status)) return "definitive";
  return "retry";
}

export interface FailureOutcome {
  readonly failureClass: FailureClass;
  /** The item is given up (`PAS_ENVOYE` / `PAS_ENREGISTRE`). */
  readonly givenUp: boolean;
  /** Changes to merge into the item, besides its state. */
  readonly changes: { attempts?: number; nextTryAt?: number; problem?: string };
  /** The pass ends here. */
  readonly endsPass: boolean;
  /** For a pause: no pass before this time. */
  readonly pausedUntil?: number;
}

/** The effect of a failure on an item that had failed `attempts` times before. */
export function failureOutcome(attempts: number, failure: SendFailure, now: number): FailureOutcome {
  const failureClass = classifyStatus(failure.status);
  switch (failureClass) {
    case "session":
      return { failureClass, givenUp: false, changes: {}, endsPass: true };
    case "pause": {
      const asked = failure.retryAfterMs;
      const pause = asked !== undefined && asked > 0 ? asked : DEFAULT_PAUSE_MS;
      return { failureClass, givenUp: false, changes: {}, endsPass: true, pausedUntil: now + pause };
    }
    case "definitive":
      return { failureClass, givenUp: true, changes: { problem: failure.code }, endsPass: false };
    case "retry": {
      const failed = attempts + 1;
      if (failed >= ATTEMPTS_BEFORE_GIVING_UP) {
        return {
          failureClass,
          givenUp: true,
          changes: { attempts: failed, problem: GIVEN_UP_PROBLEM },
          endsPass: false,
        };
      }
      return {
        failureClass,
        givenUp: false,
        changes: { attempts: failed, nextTryAt: now + backoffDelay(failed), problem: failure.code },
        endsPass: false,
      };
    }
  }
}
