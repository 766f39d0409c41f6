// @vitest-environment node
import { IDBFactory } from "fake-indexeddb";
import { describe, expect, it } from "vitest";
import { IdbBacking } from "./backing-idb";
import { waitingDraft, waitingReport } from "./outbox-harness.fake";
import { lockScope, openScope, purgeLockedScopes, unlockScope } from "./scopes";
import { createStore } from "./store";
import { ScopeLockedError } from "./store-errors";

const DAY = 86_400_000;
const NOW = 1000 * DAY;

function backing() {
  return new IdbBacking(new IDBFactory(), { requestPersistence: () => undefined });
}

describe("scopes", () => {
  it("at start, a scope locked 8 days ago is wiped and one locked 6 days ago is kept", async () => {
    const device = backing();
    for (const [userId, lockedAt] of [
      ["old", NOW - 8 * DAY],
      ["recent", NOW - 6 * DAY],
      ["open", null],
    ] as const) {
      await device.putScope({ userId, organizationId: null, lastOpenedAt: 0, lockedAt });
      await createStore(await device.openRaw(userId)).outbox.put(waitingReport(`r-${userId}`, 1));
    }
    expect(await purgeLockedScopes(device, NOW)).toEqual(["old"]);
    expect((await device.listScopes()).map((s) => s.userId).sort()).toEqual(["open", "recent"]);
    expect(await createStore(await device.openRaw("old")).outbox.list()).toEqual([]);
    expect(await createStore(await device.openRaw("recent")).outbox.count()).toBe(1);
  });

  it("locking clears the cache and keeps the outbox and drafts; a locked scope does not open until unlocked", async () => {
    const device = backing();
    const store = createStore(await openScope(device, "u1", "o1", NOW));
    await store.cache.set("me", { role: "ADMIN" }, NOW);
    await store.outbox.put(waitingReport("r", 1));
    await store.drafts.put(waitingDraft("d", 1));
    store.close();

    await lockScope(device, "u1", NOW + 1);
    expect(await device.getScope("u1")).toMatchObject({ organizationId: "o1", lockedAt: NOW + 1 });
    const failure = await openScope(device, "u1", "o1", NOW + 2).catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(ScopeLockedError);
    expect((failure as Error).message).toBe("VERROUILLE");

    await unlockScope(device, "u1");
    const again = createStore(await openScope(device, "u1", "o1", NOW + 3));
    expect(await again.cache.get("me")).toBeUndefined();
    expect(await again.outbox.count()).toBe(1);
    expect(await again.drafts.list()).toHaveLength(1);
    expect(await device.getScope("u1")).toEqual({
      userId: "u1",
      organizationId: "o1",
      lastOpenedAt: NOW + 3,
      lockedAt: null,
    });
  });

  it.each([
    { name: "another organisation wipes the old data first", given: "o2", kept: 0, organisation: "o2" },
    { name: "the same organisation keeps it", given: "o1", kept: 1, organisation: "o1" },
    { name: "no organisation given keeps the stored one", given: null, kept: 1, organisation: "o1" },
  ])("opening for $name", async ({ given, kept, organisation }) => {
    const device = backing();
    const first = createStore(await openScope(device, "u1", "o1", NOW));
    await first.drafts.put(waitingDraft("d", 1));
    await device.setCurrent({ userId: "u1", organizationId: "o1" });
    first.close();

    const second = createStore(await openScope(device, "u1", given, NOW + 1));
    expect(await second.drafts.list()).toHaveLength(kept);
    expect((await device.getScope("u1"))?.organizationId).toBe(organisation);
    expect((await device.getCurrent())?.userId).toBe("u1");
  });

  it("a field user's scope has no organisation", async () => {
    const device = backing();
    (await openScope(device, "f1", null, NOW)).close();
    expect((await device.getScope("f1"))?.organizationId).toBeNull();
  });
});
