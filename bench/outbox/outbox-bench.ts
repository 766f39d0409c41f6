// One outbox pass over 100 unsent reports and 50 dirty drafts against an
// instant in-process service, compared with the raw store writes such a pass
// cannot avoid (each report marked sending then sent, each draft marked
// synchronised, plus the two listings), on the same backing in the same run.
import { IDBFactory } from "fake-indexeddb";
import type { DeviceBacking, RawStore } from "../../ui/core/store/backing";
import { IdbBacking } from "../../ui/core/store/backing-idb";
import { MemoryBacking } from "../../ui/core/store/backing-memory";
import { localDraftFixture } from "../../ui/core/store/draft-record.fixture";
import { OutboxEngine } from "../../ui/core/store/engine";
import type { OutboxApi } from "../../ui/core/store/outbox-api";
import { outboxEntryFixture } from "../../ui/core/store/outbox-entry.fixture";
import type { LocalDraft, OutboxEntry } from "../../ui/core/store/records";
import { openScope } from "../../ui/core/store/scopes";
import { createStore } from "../../ui/core/store/store";

const REPORTS = 100;
const DRAFTS = 50;
const ITEMS = REPORTS + DRAFTS;

function report(i: number): OutboxEntry {
  return outboxEntryFixture({
    id: `r-${String(i).padStart(3, "0")}`,
    blob: new Blob([`photo ${i} `.repeat(64)], { type: "image/jpeg" }),
    capturedAtLocal: 1_000 + i,
  });
}

function draft(i: number): LocalDraft {
  return localDraftFixture({
    localDraftId: `d-${String(i).padStart(3, "0")}`,
    input: {
      clientId: "c-1",
      site: "12 rue des Lilas",
      note: `brouillon ${i}`,
      validityDays: 30,
      depositBp: null,
      lines: Array.from({ length: 5 }, (_, n) => ({
        catalogItemId: null,
        label: `ligne ${n}`,
        unit: "HEURE" as const,
        qtyMilli: 1000,
        unitPriceCents: 4500,
        vatCategory: "NORMAL",
      })),
    },
    editedAtLocal: 2_000 + i,
  });
}

const instantService: OutboxApi = {
  sendReport: async () => ({}),
  syncQuote: async (d) => ({ id: `q-${d.localDraftId}`, editedAt: "2030-01-01T00:00:00.000Z" }),
};

async function seeded(backing: DeviceBacking): Promise<RawStore> {
  const raw = await openScope(backing, "bench", null, Date.now());
  const store = createStore(raw);
  for (let i = 0; i < REPORTS; i++) await store.outbox.put(report(i));
  for (let i = 0; i < DRAFTS; i++) await store.drafts.put(draft(i));
  return raw;
}

async function timePass(backing: DeviceBacking): Promise<number> {
  const raw = await seeded(backing);
  const engine = new OutboxEngine({
    store: createStore(raw),
    api: instantService,
    clockOffset: () => 0,
    onChange: () => undefined,
    onSessionLost: () => undefined,
    environment: { isOnline: () => true, locks: undefined },
  });
  const start = performance.now();
  await engine.run();
  const elapsed = performance.now() - start;
  engine.stop();
  raw.close();
  return elapsed;
}

async function timeReference(backing: DeviceBacking): Promise<number> {
  const raw = await seeded(backing);
  const start = performance.now();
  const entries = await raw.all<OutboxEntry>("outbox");
  const drafts = await raw.all<LocalDraft>("drafts");
  for (const [key, entry] of entries) {
    await raw.put("outbox", key, { ...entry, state: "ENVOI" });
    await raw.put("outbox", key, { ...entry, state: "ENVOYE", blob: null, sentAt: 1 });
  }
  for (const [key, d] of drafts) await raw.put("drafts", key, { ...d, state: "SYNCHRONISE", dirty: false });
  const elapsed = performance.now() - start;
  raw.close();
  return elapsed;
}

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? (sorted[mid] as number) : ((sorted[mid - 1] as number) + (sorted[mid] as number)) / 2;
}

async function measure(name: string, make: () => DeviceBacking, runs: number) {
  for (let i = 0; i < 2; i++) {
    await timePass(make());
    await timeReference(make());
  }
  const pass: number[] = [];
  const reference: number[] = [];
  // Interleaved so that drift affects both alike.
  for (let i = 0; i < runs; i++) {
    pass.push(await timePass(make()));
    reference.push(await timeReference(make()));
  }
  const p = median(pass);
  const r = median(reference);
  return { name, runs, pass: p, reference: r, ratio: p / r, overheadUs: ((p - r) / ITEMS) * 1000 };
}

const results = [
  await measure("in-memory store", () => new MemoryBacking(), 25),
  await measure(
    "object database (fake-indexeddb)",
    () => new IdbBacking(new IDBFactory(), { requestPersistence: () => undefined }),
    9,
  ),
];

console.log(`Outbox pass: ${REPORTS} unsent reports + ${DRAFTS} dirty drafts, instant in-process service`);
console.log("reference = the raw store writes the pass cannot avoid (2 per report, 1 per draft, 2 listings)");
for (const r of results) {
  console.log(
    `${r.name.padEnd(34)} pass ${r.pass.toFixed(2).padStart(8)} ms  reference ${r.reference.toFixed(2).padStart(8)} ms  ` +
      `ratio ${r.ratio.toFixed(2)}  engine overhead ${r.overheadUs.toFixed(1)} µs/item  (median of ${r.runs})`,
  );
}
