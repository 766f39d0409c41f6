// File read: GET, the body as raw bytes with its media type.

import { ApiError, NO_ANSWER, UNREADABLE_FAILURE } from "../api-error";
import { type FileRequest, SECOND } from "../declare";
import { discard } from "./answer";
import { send, type TransportContext } from "./send";

const DEFAULT_LIMIT_MS = 120 * SECOND;

/** The file, or null when there is none (404, 409, and 410 where the request says so). */
export async function fileRead(context: TransportContext, request: FileRequest): Promise<Blob | null> {
  const response = await send(context, {
    method: "GET",
    path: request.path,
    headers: {},
    limitMs: request.limitMs ?? DEFAULT_LIMIT_MS,
  });
  const { status } = response;
  if (status === 404 || status === 409 || (status === 410 && request.goneIsEmpty === true) || status === 204) {
    discard(response);
    return null;
  }
  if (!response.ok) {
    discard(response);
    throw new ApiError(status, UNREADABLE_FAILURE);
  }
  try {
    return await response.blob();
  } catch {
    // The bytes broke off: a partial file is no file.
    throw new ApiError(0, NO_ANSWER);
  }
}
