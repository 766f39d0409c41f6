/**
 * The outcome of checking one field: the cleaned value, or the message of the
 * first rule that failed. `path` locates a failure inside a nested value (a
 * list item or a sub-record), relative to the field itself.
 */
export type FieldCheck<T> =
  | { readonly ok: true; readonly value: T }
  | { readonly ok: false; readonly message: string; readonly path?: string };

/** A kind of field: cleans and checks any value received for it. */
export interface FieldKind<T> {
  check(value: unknown): FieldCheck<T>;
}

export function passed<T>(value: T): FieldCheck<T> {
  return { ok: true, value };
}

export function failed(message: string, path?: string): FieldCheck<never> {
  return path === undefined ? { ok: false, message } : { ok: false, message, path };
}
