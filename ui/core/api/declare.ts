// The vocabulary of the operation table: one declaration per service operation.
//
// A declaration names its transport kind and maps the caller's arguments to a
// request: method, path (values already substituted), body, time limit, cancel
// signal. The transports (transports/) do the sending; the client (client.ts)
// turns every declaration into a method of the same name.

export type Method = "GET" | "POST" | "PUT" | "DELETE";

export const SECOND = 1000;

/** The JSON body "{}". */
export const EMPTY: Readonly<Record<string, never>> = Object.freeze({});

/** A record whose fields the screens have not typed yet. */
export type ServiceRecord = Record<string, unknown>;

/** An identifier issued by the service, used unencoded in paths. */
export type Id = string;

export interface JsonRequest<R> {
  readonly method: Method;
  readonly path: string;
  /** The JSON body; no body and no content type when undefined. */
  readonly body?: unknown;
  /** The time limit; 120 s when not given. */
  readonly limitMs?: number;
  readonly signal?: AbortSignal;
  /** The result is this member of the answer (an empty list when it has none). */
  readonly member?: string;
  /** `store`: keep the answer's `token` as the session; `remove`: drop the session afterwards, whatever happens. */
  readonly session?: "store" | "remove";
  /** Carries the result type only. */
  readonly result?: R;
}

export interface FileRequest {
  readonly path: string;
  /** The time limit; 120 s when not given. */
  readonly limitMs?: number;
  /** A 410 answer is an empty result too (a deleted recording). */
  readonly goneIsEmpty?: boolean;
}

export interface UploadRequest<R> {
  readonly path: string;
  readonly bytes: Blob;
  readonly headers: Readonly<Record<string, string>>;
  readonly signal?: AbortSignal;
  readonly result?: R;
}

export interface DictationRequest<R> {
  readonly path: string;
  readonly audio: Blob;
  readonly seconds: number;
  readonly result?: R;
}

interface JsonOptions {
  readonly limitMs?: number;
  readonly signal?: AbortSignal;
  readonly member?: string;
  readonly session?: "store" | "remove";
}

export function get<R = ServiceRecord>(path: string, options: JsonOptions = {}): JsonRequest<R> {
  return { method: "GET", path, ...options };
}

export function post<R = ServiceRecord>(path: string, body: unknown, options: JsonOptions = {}): JsonRequest<R> {
  return { method: "POST", path, body, ...options };
}

export function put<R = ServiceRecord>(path: string, body: unknown, options: JsonOptions = {}): JsonRequest<R> {
  return { method: "PUT", path, body, ...options };
}

export function del<R = void>(path: string, options: JsonOptions = {}): JsonRequest<R> {
  return { method: "DELETE", path, ...options };
}

export function file(path: string, options: Omit<FileRequest, "path"> = {}): FileRequest {
  return { path, ...options };
}

export function upload<R = ServiceRecord>(
  path: string,
  bytes: Blob,
  headers: Readonly<Record<string, string>> = {},
  signal?: AbortSignal,
): UploadRequest<R> {
  return signal === undefined ? { path, bytes, headers } : { path, bytes, headers, signal };
}

export function dictation<R = ServiceRecord>(path: string, audio: Blob, seconds: number): DictationRequest<R> {
  return { path, audio, seconds };
}

/** The members whose value is given (neither undefined nor null): "`note` only when one is given". */
export function given(members: Record<string, unknown>): Record<string, unknown> {
  return Object.fromEntries(Object.entries(members).filter(([, value]) => value !== undefined && value !== null));
}

/** Free text placed in a path or query, where the table asks for it to be URL-encoded. */
export const encoded = encodeURIComponent;

/** A query part present only when its value is given: `?key=value` or `&key=value`. */
export function optionalQuery(separator: "?" | "&", key: string, value: string | number | undefined | null): string {
  return value === undefined || value === null ? "" : `${separator}${key}=${value}`;
}

export type TransportKind = "json" | "file" | "pdfUpload" | "binaryUpload" | "dictationUpload";

interface PlanOf<R> {
  json: JsonRequest<R>;
  file: FileRequest;
  pdfUpload: UploadRequest<R>;
  binaryUpload: UploadRequest<R>;
  dictationUpload: DictationRequest<R>;
}

export interface Declaration<K extends TransportKind, A extends unknown[], R> {
  readonly kind: K;
  readonly plan: (...args: A) => PlanOf<R>[K];
  /** Carries the result type only. */
  readonly result?: R;
}

// biome-ignore lint/suspicious/noExplicitAny: the argument lists differ per operation
export type AnyDeclaration = Declaration<TransportKind, any[], unknown>;

/** JSON call: 120 s unless the request says otherwise; updates the clock offset. */
export function json<A extends unknown[], R>(plan: (...args: A) => JsonRequest<R>): Declaration<"json", A, R> {
  return { kind: "json", plan };
}

/** File read: GET, raw bytes with their type; 404 and 409 give null. */
export function fileRead<A extends unknown[]>(plan: (...args: A) => FileRequest): Declaration<"file", A, Blob | null> {
  return { kind: "file", plan };
}

/** PDF upload: POST of the PDF's bytes, 300 s, no cancel signal. */
export function pdfUpload<A extends unknown[], R>(
  plan: (...args: A) => UploadRequest<R>,
): Declaration<"pdfUpload", A, R> {
  return { kind: "pdfUpload", plan };
}

/** Binary upload: POST of bytes with the operation's headers, 60 s, cancellable. */
export function binaryUpload<A extends unknown[], R>(
  plan: (...args: A) => UploadRequest<R>,
): Declaration<"binaryUpload", A, R> {
  return { kind: "binaryUpload", plan };
}

/** Dictation upload: POST of a recording, neither time limit nor cancel signal. */
export function dictationUpload<A extends unknown[], R>(
  plan: (...args: A) => DictationRequest<R>,
): Declaration<"dictationUpload", A, R> {
  return { kind: "dictationUpload", plan };
}

/** The client method a declaration becomes. */
export type MethodOf<D> = D extends Declaration<TransportKind, infer A, infer R> ? (...args: A) => Promise<R> : never;
