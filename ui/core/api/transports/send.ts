// Sending one request: the bearer token, the time limit, the caller's cancel
// signal, and the dropping of the session on a 401. Shared by every transport.

import { ApiError, CANCELLED, NO_ANSWER } from "../api-error";
import type { Method } from "../declare";
import type { SessionToken } from "../session-token";

export interface TransportContext {
  readonly baseUrl: string;
  readonly token: SessionToken;
  /** Called once the stored token was dropped after a 401 (runs the unauthorized listeners). */
  readonly tokenDropped: () => void;
  /** Updates the clock offset from a successful JSON result. */
  readonly noteResult: (result: unknown) => void;
  /** Maps a declared time limit to the one applied (a test seam; the identity otherwise). */
  readonly timeLimit: (declaredMs: number) => number;
}

export interface Outgoing {
  readonly method: Method;
  readonly path: string;
  readonly headers: Readonly<Record<string, string>>;
  readonly body?: BodyInit;
  /** Covers the wait for the status line and headers; undefined: not limited. */
  readonly limitMs?: number;
  readonly signal?: AbortSignal;
}

/** Sends the request and gives the response once its headers arrived, or raises `ApiError` with status 0. */
export async function send(context: TransportContext, outgoing: Outgoing): Promise<Response> {
  const { signal } = outgoing;
  if (signal?.aborted) throw new ApiError(0, CANCELLED);

  const token = context.token.read();
  const headers: Record<string, string> = token === null ? {} : { authorization: `Bearer ${token}` };
  Object.assign(headers, outgoing.headers);

  const controller = new AbortController();
  const abort = () => controller.abort();
  const timer = outgoing.limitMs === undefined ? undefined : setTimeout(abort, context.timeLimit(outgoing.limitMs));
  signal?.addEventListener("abort", abort);

  let response: Response;
  try {
    response = await fetch(context.baseUrl + outgoing.path, {
      method: outgoing.method,
      headers,
      body: outgoing.body ?? null,
      signal: controller.signal,
    });
  } catch {
    throw new ApiError(0, signal?.aborted ? CANCELLED : NO_ANSWER);
  } finally {
    clearTimeout(timer);
    signal?.removeEventListener("abort", abort);
  }

  if (response.status === 401 && token !== null && context.token.dropIfStill(token)) context.tokenDropped();
  return response;
}
