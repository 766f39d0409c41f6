// JSON call: a JSON body when one is given, a JSON result, the clock offset.

import { type JsonRequest, SECOND } from "../declare";
import { failureOf, jsonBody } from "./answer";
import { send, type TransportContext } from "./send";

const DEFAULT_LIMIT_MS = 120 * SECOND;

export async function jsonCall(context: TransportContext, request: JsonRequest<unknown>): Promise<unknown> {
  const hasBody = request.body !== undefined;
  const response = await send(context, {
    method: request.method,
    path: request.path,
    headers: hasBody ? { "content-type": "application/json" } : {},
    ...(hasBody ? { body: JSON.stringify(request.body) } : {}),
    limitMs: request.limitMs ?? DEFAULT_LIMIT_MS,
    ...(request.signal ? { signal: request.signal } : {}),
  });
  if (!response.ok) throw await failureOf(response, true);
  if (response.status === 204) return undefined;

  const result = await jsonBody(response);
  context.noteResult(result);
  return request.member === undefined ? result : memberOf(result, request.member);
}

/** The list held in `member`; an answer that is itself the list is taken as it is. */
function memberOf(result: unknown, member: string): unknown {
  if (Array.isArray(result)) return result;
  if (typeof result !== "object" || result === null) return [];
  return (result as Record<string, unknown>)[member] ?? [];
}
