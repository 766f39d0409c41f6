import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const VECTORS_DIR = join(dirname(fileURLToPath(import.meta.url)), "../../../testdata/validation");

/** Reads a vector file of testdata/validation/ (shared with the service's tests). */
export function readVectors<T>(name: string): T {
  return JSON.parse(readFileSync(join(VECTORS_DIR, name), "utf8")) as T;
}

/** A case whose check gives a value or a message. */
export type CheckCase<K = string> = {
  readonly comment: string;
  readonly kind: K;
  readonly input: unknown;
} & ({ readonly ok: true; readonly value: unknown } | { readonly ok: false; readonly message: string });

/** The expected outcome of a case, in the shape of a field check. */
export function expectedOutcome(c: CheckCase<unknown>): { ok: boolean; value?: unknown; message?: string } {
  return c.ok ? { ok: true, value: c.value } : { ok: false, message: c.message };
}
