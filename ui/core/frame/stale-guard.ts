// A stale guard, taken before an asynchronous load that ends in a navigation:
// if the user moved meanwhile, the load's result does not move them.

import type { ViewRecord } from "./views";

export interface StaleGuard {
  /** True once another navigation has happened since the guard was taken. */
  readonly stale: boolean;
  /** Navigates unless the guard is stale; tells whether it did. */
  go(target: ViewRecord): boolean;
}

export function takeGuard(counter: () => number, navigate: (target: ViewRecord) => void): StaleGuard {
  const taken = counter();
  return {
    get stale() {
      return counter() !== taken;
    },
    go(target) {
      if (counter() !== taken) return false;
      navigate(target);
      return true;
    },
  };
}
