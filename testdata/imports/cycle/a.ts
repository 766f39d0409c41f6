// Fixture of the import check: a.ts and b.ts import each other.
import type { B } from "./b";

export type A = { b?: B };
