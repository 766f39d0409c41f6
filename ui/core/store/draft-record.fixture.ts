// A quote draft as the device store keeps it: edited here, waiting to reach
// the service, with an empty quote. Tests, benchmarks and test pages change
// only what they need.
import type { LocalDraft } from "./records";

export function localDraftFixture(overrides: Partial<LocalDraft> = {}): LocalDraft {
  return {
    localDraftId: "d1",
    quoteId: null,
    input: { clientId: null, site: null, note: null, validityDays: 30, depositBp: null, lines: [] },
    editedAtLocal: 0,
    baseEditedAt: null,
    dirty: true,
    state: "A_SYNCHRONISER",
    problem: null,
    copyOf: null,
    attempts: 0,
    nextTryAt: 0,
    ...overrides,
  };
}
