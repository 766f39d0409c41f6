// The wait after the n-th failed attempt: 30 s doubling, at most 300 s.
import { BACKOFF_BASE_MS, BACKOFF_MAX_MS } from "./constants";

export function backoffDelay(failures: number): number {
  if (failures < 1) return 0;
  // 2^(n-1) overflows nothing here: the cap is reached from the fifth failure on.
  return Math.min(BACKOFF_BASE_MS * 2 ** Math.min(failures - 1, 30), BACKOFF_MAX_MS);
}
