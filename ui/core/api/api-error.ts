// The one failure every service operation raises.

/** No answer: network failure or time limit reached (status 0). */
export const NO_ANSWER = "RESEAU";
/** The caller cancelled the request (status 0). */
export const CANCELLED = "ARRETE";
/** The service failed without a readable code. */
export const UNREADABLE_FAILURE = "ERREUR";

export class ApiError extends Error {
  /** The HTTP status; 0 when no answer was received. */
  readonly status: number;
  /** The service's error code, or one of the client's own codes; also the message. */
  readonly code: string;
  /** For status 429 only: the delay the service asked for, in milliseconds. */
  readonly retryAfterMs?: number;

  constructor(status: number, code: string, retryAfterMs?: number) {
    super(code);
    this.name = "ApiError";
    this.status = status;
    this.code = code;
    if (retryAfterMs !== undefined) this.retryAfterMs = retryAfterMs;
  }
}
