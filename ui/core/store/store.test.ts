// @vitest-environment node
import { IDBFactory } from "fake-indexeddb";
import { describe, expect, it } from "vitest";
import type { DeviceBacking } from "./backing";
import { IdbBacking } from "./backing-idb";
import { MemoryBacking } from "./backing-memory";
import { waitingDraft, waitingReport } from "./outbox-harness.fake";
import { createStore, type Store } from "./store";
import { StoreFullError } from "./store-errors";

const backings: Array<[string, () => DeviceBacking]> = [
  ["on-device database", () => new IdbBacking(new IDBFactory(), { requestPersistence: () => undefined })],
  ["in-memory copy", () => new MemoryBacking()],
];

async function refusal(work: Promise<unknown>): Promise<StoreFullError> {
  const failure = await work.then(
    () => undefined,
    (e: unknown) => e,
  );
  expect(failure).toBeInstanceOf(StoreFullError);
  return failure as StoreFullError;
}

describe.each(backings)("store over the %s", (_name, make) => {
  const open = async (): Promise<Store> => createStore(await make().openRaw("u1"));

  it("refuses the 101st unsent report; sent ones and updates of known ones do not count", async () => {
    const store = await open();
    await store.outbox.put(waitingReport("sent", 0, { state: "ENVOYE", blob: null }));
    for (let i = 0; i < 100; i++) await store.outbox.put(waitingReport(`r-${String(i).padStart(3, "0")}`, i));
    const full = await refusal(store.outbox.put(waitingReport("r-101", 101)));
    expect(full.message).toBe("PLEIN");
    expect(full.store).toBe("OUTBOX");
    await store.outbox.put(waitingReport("r-000", 0, { attempts: 3 }));
    await store.outbox.put(waitingReport("also-sent", 0, { state: "ENVOYE", blob: null }));
    expect(await store.outbox.countUnsent()).toBe(100);
    expect(await store.outbox.count()).toBe(102);
    await store.outbox.markSent("r-000", 5);
    await store.outbox.put(waitingReport("r-101", 101));
    expect(await store.outbox.countUnsent()).toBe(100);
  });

  it("refuses the 51st unsynchronised draft, by put or by modify", async () => {
    const store = await open();
    await store.drafts.put(waitingDraft("clean", 0, { state: "SYNCHRONISE", dirty: false }));
    for (let i = 0; i < 50; i++) await store.drafts.put(waitingDraft(`d-${i}`, i));
    expect((await refusal(store.drafts.put(waitingDraft("d-51", 51)))).store).toBe("DRAFTS");
    await refusal(store.drafts.modify("d-51", () => waitingDraft("d-51", 51)));
    // A synchronised draft, or a change of a known one, still goes in.
    await store.drafts.put(waitingDraft("clean-2", 0, { state: "SYNCHRONISE", dirty: false }));
    await store.drafts.modify("d-3", (d) => (d ? { ...d, attempts: 1 } : null));
    expect((await store.drafts.list()).length).toBe(52);
    expect(await store.drafts.get("d-51")).toBeUndefined();
  });

  it("lists the outbox by capture then id, merges updates, marks sent, recovers", async () => {
    const store = await open();
    await store.outbox.put(waitingReport("b", 2, { state: "ENVOI" }));
    await store.outbox.put(waitingReport("c", 1, { state: "PROGRAMME" }));
    await store.outbox.put(waitingReport("a", 2, { state: "PAS_ENVOYE", problem: "FERMEE" }));
    expect((await store.outbox.list()).map((e) => e.id)).toEqual(["c", "a", "b"]);
    expect(await store.outbox.countPending()).toBe(2);

    const merged = await store.outbox.update("a", { attempts: 7, id: "other" } as never);
    expect(merged).toMatchObject({ id: "a", attempts: 7, problem: "FERMEE" });
    expect(await store.outbox.update("gone", { attempts: 1 })).toBeUndefined();
    expect(await store.outbox.get("gone")).toBeUndefined();

    await store.outbox.recover();
    expect((await store.outbox.list()).map((e) => e.state)).toEqual(["A_ENVOYER", "PAS_ENVOYE", "A_ENVOYER"]);
    expect(await store.outbox.markSent("b", 99)).toMatchObject({
      state: "ENVOYE",
      sentAt: 99,
      blob: null,
      problem: null,
    });
    await store.outbox.remove("b");
    expect(await store.outbox.count()).toBe(2);
  });

  it("chains writes on one draft: concurrent changes all apply, in order", async () => {
    const store = await open();
    await store.drafts.put(waitingDraft("d", 0));
    const order: number[] = [];
    await Promise.all(
      Array.from({ length: 20 }, (_, i) =>
        store.drafts.modify("d", (d) => {
          order.push(i);
          return d ? { ...d, attempts: d.attempts + 1 } : null;
        }),
      ),
    );
    expect((await store.drafts.get("d"))?.attempts).toBe(20);
    expect(order).toEqual(Array.from({ length: 20 }, (_, i) => i));
    await store.drafts.modify("d", () => null);
    expect(await store.drafts.list()).toEqual([]);
  });

  it("replaces a draft by another in one write", async () => {
    const store = await open();
    await store.drafts.put(waitingDraft("old", 1));
    const copy = await store.drafts.replace("old", (d) => ({ ...d, localDraftId: "new" }));
    expect(copy?.localDraftId).toBe("new");
    expect((await store.drafts.list()).map((d) => d.localDraftId)).toEqual(["new"]);
    expect(await store.drafts.replace("missing", (d) => d)).toBeUndefined();
  });

  it("keeps cache entries with their time and clears them", async () => {
    const store = await open();
    await store.cache.set("quotes", [{ id: "q" }], 42);
    expect(await store.cache.get("quotes")).toEqual({ value: [{ id: "q" }], fetchedAt: 42 });
    await store.cache.clear();
    expect(await store.cache.get("quotes")).toBeUndefined();
  });
});
