// The three upload kinds: raw bytes sent with POST, a JSON answer read back
// without updating the clock offset.

import { type DictationRequest, SECOND, type UploadRequest } from "../declare";
import { failureOf, jsonBody } from "./answer";
import { type Outgoing, send, type TransportContext } from "./send";

/** PDF upload: the operation's headers, then `content-type: application/pdf`; 300 s; no cancel signal. */
export function pdfUpload(context: TransportContext, request: UploadRequest<unknown>): Promise<unknown> {
  return uploadAndRead(
    context,
    {
      method: "POST",
      path: request.path,
      headers: { ...request.headers, "content-type": "application/pdf" },
      body: request.bytes,
      limitMs: 300 * SECOND,
    },
    false,
  );
}

/** Binary upload: the operation's headers; 60 s; the caller's cancel signal. */
export function binaryUpload(context: TransportContext, request: UploadRequest<unknown>): Promise<unknown> {
  return uploadAndRead(
    context,
    {
      method: "POST",
      path: request.path,
      headers: request.headers,
      body: request.bytes,
      limitMs: 60 * SECOND,
      ...(request.signal ? { signal: request.signal } : {}),
    },
    true,
  );
}

/** Dictation upload: the recording's type (`audio/webm` when none) and length; neither time limit nor cancel signal. */
export function dictationUpload(context: TransportContext, request: DictationRequest<unknown>): Promise<unknown> {
  return uploadAndRead(
    context,
    {
      method: "POST",
      path: request.path,
      headers: {
        "content-type": request.audio.type || "audio/webm",
        "x-audio-seconds": String(request.seconds),
      },
      body: request.audio,
    },
    false,
  );
}

async function uploadAndRead(context: TransportContext, outgoing: Outgoing, withRetryAfter: boolean): Promise<unknown> {
  const response = await send(context, outgoing);
  if (!response.ok) throw await failureOf(response, withRetryAfter);
  if (response.status === 204) return undefined;
  return jsonBody(response);
}
