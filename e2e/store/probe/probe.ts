// A test-only page: the store over the browser's own object database,
// exposed on window for the end-to-end test to drive.
import { IdbBacking } from "../../../ui/core/store/backing-idb";
import { localDraftFixture } from "../../../ui/core/store/draft-record.fixture";
import { outboxEntryFixture } from "../../../ui/core/store/outbox-entry.fixture";
import { openScope } from "../../../ui/core/store/scopes";
import { createStore } from "../../../ui/core/store/store";

const backing = new IdbBacking(indexedDB);

async function withStore<T>(userId: string, work: (store: ReturnType<typeof createStore>) => Promise<T>): Promise<T> {
  const store = createStore(await openScope(backing, userId, "org-e2e", Date.now()));
  try {
    return await work(store);
  } finally {
    store.close();
  }
}

const probe = {
  async putUnsent(userId: string, reports: number, drafts: number): Promise<void> {
    await withStore(userId, async (store) => {
      for (let i = 0; i < reports; i++) {
        const entry = outboxEntryFixture({
          id: `r-${i}`,
          kind: i % 2 ? "VOCAL" : "PHOTO",
          blob: new Blob([`contenu ${i}`], { type: i % 2 ? "audio/webm" : "image/jpeg" }),
          capturedAtLocal: 1000 + i,
          durationMs: i % 2 ? 1500 : null,
        });
        await store.outbox.put(entry);
      }
      for (let i = 0; i < drafts; i++) {
        const draft = localDraftFixture({ localDraftId: `d-${i}`, editedAtLocal: 2000 + i });
        await store.drafts.put({ ...draft, input: { ...draft.input, note: `brouillon ${i}` } });
      }
      await store.cache.set("me", { role: "ADMIN" }, 3000);
    });
  },

  async readBack(userId: string) {
    return withStore(userId, async (store) => ({
      reports: await Promise.all(
        (await store.outbox.list()).map(async (e) => ({
          id: e.id,
          state: e.state,
          type: e.blob?.type ?? null,
          content: (await e.blob?.text()) ?? null,
        })),
      ),
      drafts: (await store.drafts.list()).map((d) => d.input.note),
      scope: await backing.getScope(userId),
    }));
  },
};

declare global {
  interface Window {
    storeProbe?: typeof probe;
  }
}

window.storeProbe = probe;
