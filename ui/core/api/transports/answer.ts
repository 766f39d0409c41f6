// Reading an answer's body: the JSON result of a success, the code of a failure.

import { ApiError, UNREADABLE_FAILURE } from "../api-error";
import { retryAfterMs } from "../retry-after";

/** The body parsed as JSON; an unreadable body counts as an empty object. */
export async function jsonBody(response: Response): Promise<unknown> {
  try {
    return JSON.parse(await response.text());
  } catch {
    return {};
  }
}

/** The failure of a non-success answer: the body's `error` code, else "ERREUR", with the real status. */
export async function failureOf(response: Response, withRetryAfter: boolean): Promise<ApiError> {
  const body = await jsonBody(response);
  const retry =
    withRetryAfter && response.status === 429 ? retryAfterMs(response.headers.get("retry-after")) : undefined;
  return new ApiError(response.status, errorCodeOf(body), retry);
}

function errorCodeOf(body: unknown): string {
  if (typeof body !== "object" || body === null || !("error" in body)) return UNREADABLE_FAILURE;
  const code = (body as { error: unknown }).error;
  if (typeof code === "string" && code !== "") return code;
  if (typeof code === "number" && Number.isFinite(code)) return String(code);
  return UNREADABLE_FAILURE;
}

/** Lets go of a body that is not read. */
export function discard(response: Response): void {
  response.body?.cancel().catch(() => {});
}
