// A field report as the outbox keeps it: a photo waiting to be sent. Tests,
// benchmarks and test pages change only what they need.
import type { OutboxEntry } from "./records";

export function outboxEntryFixture(overrides: Partial<OutboxEntry> = {}): OutboxEntry {
  return {
    id: "r1",
    missionId: "m-1",
    kind: "PHOTO",
    blob: new Blob(["photo"], { type: "image/jpeg" }),
    capturedAtLocal: 0,
    durationMs: null,
    state: "A_ENVOYER",
    attempts: 0,
    nextTryAt: 0,
    problem: null,
    sentAt: null,
    ...overrides,
  };
}
