// A device session over a fake database (or the in-memory store), a scripted
// service, a hand-moved clock and web view: what the store's tests start from.
import { IDBFactory } from "fake-indexeddb";
import type { DeviceSession } from "./device-session";
import { DeviceStorage } from "./device-storage";
import { localDraftFixture } from "./draft-record.fixture";
import type { LockManagerLike } from "./environment";
import { FakeWebView, ManualClock } from "./manual-clock.fake";
import { outboxEntryFixture } from "./outbox-entry.fixture";
import { FakeOutboxService } from "./outbox-service.fake";
import type { LocalDraft, OutboxEntry, QuoteInput } from "./records";

export interface Harness {
  readonly clock: ManualClock;
  readonly web: FakeWebView;
  readonly service: FakeOutboxService;
  readonly storage: DeviceStorage;
  readonly session: DeviceSession;
  /** Device times at which the engine gave the session signal. */
  readonly sessionLost: number[];
  notifications(): number;
}

export interface HarnessOptions {
  /** "idb" (a fresh fake database per harness) or "memory" (no database: the session is volatile). */
  readonly backing?: "idb" | "memory";
  readonly factory?: IDBFactory;
  readonly locks?: LockManagerLike;
  readonly service?: FakeOutboxService;
  readonly clock?: ManualClock;
  readonly userId?: string;
}

export function sequence(prefix: string): () => string {
  let n = 0;
  return () => `${prefix}-${String(++n).padStart(4, "0")}`;
}

export async function openHarness(options: HarnessOptions = {}): Promise<Harness> {
  const clock = options.clock ?? new ManualClock();
  const web = new FakeWebView(options.locks);
  const service = options.service ?? new FakeOutboxService();
  const storage = new DeviceStorage({
    indexedDB: options.backing === "memory" ? null : (options.factory ?? new IDBFactory()),
    environment: web,
    clock,
    newId: sequence("copy"),
    requestPersistence: () => undefined,
  });
  const sessionLost: number[] = [];
  const session = await storage.openSession({
    userId: options.userId ?? "u1",
    organizationId: "org-1",
    api: service,
    onSessionLost: () => sessionLost.push(clock.now()),
  });
  // The opening kicks the engine: let that first pass end.
  await session.engine.run();
  let notified = 0;
  session.subscribe(() => {
    notified += 1;
  });
  return { clock, web, service, storage, session, sessionLost, notifications: () => notified };
}

export function input(note: string, clientId: string | null = "client-1"): QuoteInput {
  return { clientId, site: null, note, validityDays: 30, depositBp: null, lines: [] };
}

export function waitingDraft(
  localDraftId: string,
  editedAtLocal: number,
  changes: Partial<LocalDraft> = {},
): LocalDraft {
  return localDraftFixture({ localDraftId, input: input(localDraftId), editedAtLocal, ...changes });
}

export function waitingReport(id: string, capturedAtLocal: number, changes: Partial<OutboxEntry> = {}): OutboxEntry {
  return outboxEntryFixture({
    id,
    blob: new Blob([`content of ${id}`], { type: "image/jpeg" }),
    capturedAtLocal,
    ...changes,
  });
}
