import { type FieldCheck, type FieldKind, failed, passed } from "../fields/field-check";
import { GENERIC_MESSAGES } from "../fields/generic-messages";

/** A failed rule, attached to the field it concerns ("lines[2].qtyMilli" inside lists and sub-records). */
export interface Failure {
  readonly field: string;
  readonly message: string;
}

export type RecordCheck<T> =
  | { readonly ok: true; readonly value: T }
  | { readonly ok: false; readonly failures: readonly Failure[] };

/** A rule across several fields of a cleaned record: the failures it finds (none when it holds). */
export type RecordRule<T> = (record: T) => readonly Failure[];

/** The kind of every field of a record. */
export type FieldsOf<T> = { readonly [K in keyof T]-?: FieldKind<Exclude<T[K], undefined>> };

/** What a record holds and the rules it obeys. */
export interface RecordDescription<T> {
  readonly fields: FieldsOf<T>;
  /** Fields that may be left out; they stay out of the cleaned record. */
  readonly optional?: readonly (keyof T & string)[];
  /** Values taken for fields left out. */
  readonly defaults?: { readonly [K in keyof T]?: unknown };
  /** Rules across fields, applied once every field passed. */
  readonly rules?: readonly RecordRule<T>[];
}

const isPlainObject = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

const fieldPath = (field: string, path: string | undefined): string => (path ? `${field}${path}` : field);

/**
 * Checks a record received for a description: a key the record does not
 * define is refused, every field is cleaned and checked by its kind, and the
 * rules across fields are then applied to the cleaned record. Gives the
 * cleaned record, or every failure, each attached to its field.
 */
export function checkRecord<T>(value: unknown, description: RecordDescription<T>): RecordCheck<T> {
  if (!isPlainObject(value)) return { ok: false, failures: [{ field: "", message: GENERIC_MESSAGES.notRecord }] };
  const fields = description.fields as Readonly<Record<string, FieldKind<unknown>>>;
  const optional = new Set<string>(description.optional ?? []);
  const defaults = (description.defaults ?? {}) as Readonly<Record<string, unknown>>;
  const failures: Failure[] = [];
  for (const key of Object.keys(value)) {
    if (!Object.hasOwn(fields, key)) failures.push({ field: key, message: GENERIC_MESSAGES.unknownField });
  }
  const cleaned: Record<string, unknown> = {};
  for (const [key, kind] of Object.entries(fields)) {
    let given: unknown;
    if (Object.hasOwn(value, key)) given = value[key];
    else if (Object.hasOwn(defaults, key)) given = defaults[key];
    else {
      if (!optional.has(key)) failures.push({ field: key, message: GENERIC_MESSAGES.missingField });
      continue;
    }
    const result = kind.check(given);
    if (result.ok) cleaned[key] = result.value;
    else failures.push({ field: fieldPath(key, result.path), message: result.message });
  }
  if (failures.length === 0) {
    for (const rule of description.rules ?? []) failures.push(...rule(cleaned as T));
  }
  return failures.length === 0 ? { ok: true, value: cleaned as T } : { ok: false, failures };
}

/** The first failure of a check, as the screens show it, or null when it passed. */
export function firstFailure<T>(check: RecordCheck<T>): Failure | null {
  return check.ok ? null : (check.failures[0] ?? null);
}

/** A sub-record as a field; a failure keeps the path of the field inside it. */
export function recordField<T>(description: RecordDescription<T>): FieldKind<T> {
  return {
    check(value): FieldCheck<T> {
      if (value === null || value === undefined) return failed(GENERIC_MESSAGES.required);
      const result = checkRecord(value, description);
      if (result.ok) return passed(result.value);
      const first = result.failures[0] as Failure;
      return failed(first.message, first.field === "" ? undefined : `.${first.field}`);
    },
  };
}

interface ListBounds {
  readonly min?: number;
  readonly max: number;
}

/** A list of values of one kind, `min` (0 unless given) to `max` items. */
export function listOf<T>(item: FieldKind<T>, bounds: ListBounds): FieldKind<T[]> {
  return {
    check(value): FieldCheck<T[]> {
      if (value === null || value === undefined) return failed(GENERIC_MESSAGES.required);
      if (!Array.isArray(value)) return failed(GENERIC_MESSAGES.notList);
      if (value.length < (bounds.min ?? 0)) return failed(GENERIC_MESSAGES.tooFew);
      if (value.length > bounds.max) return failed(GENERIC_MESSAGES.tooMany);
      const items: T[] = [];
      for (const [index, element] of value.entries()) {
        const result = item.check(element);
        if (!result.ok) return failed(result.message, `[${index}]${result.path ?? ""}`);
        items.push(result.value);
      }
      return passed(items);
    },
  };
}

/** A kind with one more check on its cleaned value, which gives a message when it fails. */
export function refine<T>(kind: FieldKind<T>, test: (value: T) => string | null): FieldKind<T> {
  return {
    check(value) {
      const result = kind.check(value);
      if (!result.ok) return result;
      const message = test(result.value);
      return message === null ? result : failed(message);
    },
  };
}

/** True when some value occurs twice in the list. */
export function hasDuplicate(values: readonly unknown[]): boolean {
  return new Set(values).size !== values.length;
}
