import { c } from "./c";
import type { A } from "./a";

export type B = { a?: A; c: typeof c };
