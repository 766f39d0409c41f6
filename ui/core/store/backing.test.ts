// @vitest-environment node
import { IDBFactory } from "fake-indexeddb";
import { describe, expect, it, vi } from "vitest";
import type { DeviceBacking } from "./backing";
import { IdbBacking } from "./backing-idb";
import { MemoryBacking } from "./backing-memory";

const backings: Array<[string, () => DeviceBacking]> = [
  ["on-device database", () => new IdbBacking(new IDBFactory(), { requestPersistence: () => undefined })],
  ["in-memory copy", () => new MemoryBacking()],
];

describe.each(backings)("%s", (_name, make) => {
  it("keeps scopes and the current user", async () => {
    const backing = make();
    await backing.putScope({ userId: "u1", organizationId: "o1", lastOpenedAt: 5, lockedAt: null });
    await backing.putScope({ userId: "u2", organizationId: null, lastOpenedAt: 6, lockedAt: 7 });
    await backing.setCurrent({ userId: "u2", organizationId: null });
    expect(await backing.getScope("u2")).toEqual({ userId: "u2", organizationId: null, lastOpenedAt: 6, lockedAt: 7 });
    expect((await backing.listScopes()).map((s) => s.userId).sort()).toEqual(["u1", "u2"]);
    expect(await backing.getCurrent()).toEqual({ userId: "u2", organizationId: null });
    await backing.setCurrent(null);
    expect(await backing.getCurrent()).toBeUndefined();
  });

  it("an update that throws writes nothing", async () => {
    const raw = await make().openRaw("u1");
    await raw.put("drafts", "a", { n: 1 });
    const failing = raw.update<{ n: number }, void>("drafts", {
      key: "a",
      decide: () => ({
        withAll: () => {
          throw new Error("no room");
        },
      }),
    });
    await expect(failing).rejects.toThrow("no room");
    const both = raw.update<{ n: number }, number>("drafts", {
      key: "a",
      decide: (current) => ({
        writes: [
          { key: "a", remove: true },
          { key: "b", value: { n: (current?.n ?? 0) + 1 } },
        ],
        result: 2,
      }),
    });
    expect(await both).toBe(2);
    expect(await raw.all("drafts")).toEqual([["b", { n: 2 }]]);
  });

  it("keeps records as copies: changing an object after writing it changes nothing stored", async () => {
    const raw = await make().openRaw("u1");
    const record = { n: 1, blob: new Blob(["abc"], { type: "audio/webm" }) };
    await raw.put("outbox", "k", record);
    record.n = 2;
    const stored = await raw.get<typeof record>("outbox", "k");
    expect(stored?.n).toBe(1);
    expect(stored?.blob.type).toBe("audio/webm");
    expect(await stored?.blob.text()).toBe("abc");
  });

  it("wipe deletes the user's data and scope and forgets them as current user; wipe all empties everything", async () => {
    const backing = make();
    for (const userId of ["u1", "u2"]) {
      await backing.putScope({ userId, organizationId: null, lastOpenedAt: 1, lockedAt: null });
      const raw = await backing.openRaw(userId);
      await raw.put("cache", "me", { value: userId, fetchedAt: 1 });
    }
    await backing.setCurrent({ userId: "u1", organizationId: null });
    await backing.wipe("u2");
    expect(await backing.getCurrent()).toEqual({ userId: "u1", organizationId: null });
    await backing.wipe("u1");
    expect(await backing.getCurrent()).toBeUndefined();
    expect(await backing.listScopes()).toEqual([]);
    expect(await (await backing.openRaw("u1")).all("cache")).toEqual([]);

    await backing.putScope({ userId: "u3", organizationId: null, lastOpenedAt: 1, lockedAt: null });
    await (await backing.openRaw("u3")).put("drafts", "d", { x: 1 });
    await backing.setCurrent({ userId: "u3", organizationId: null });
    await backing.wipeAll();
    expect(await backing.listScopes()).toEqual([]);
    expect(await backing.getCurrent()).toBeUndefined();
    expect(await (await backing.openRaw("u3")).all("drafts")).toEqual([]);
  });

  it("a store whose database was wiped fails instead of writing elsewhere", async () => {
    const backing = make();
    const raw = await backing.openRaw("u1");
    await backing.wipe("u1");
    await expect(raw.put("drafts", "d", { x: 1 })).rejects.toBeTruthy();
  });
});

describe("on-device database layout", () => {
  it("names the databases and stores, at version 1, and asks for persistence once", async () => {
    const factory = new IDBFactory();
    const persist = vi.fn();
    const backing = new IdbBacking(factory, { requestPersistence: persist });
    await backing.putScope({ userId: "u-7", organizationId: null, lastOpenedAt: 1, lockedAt: null });
    (await backing.openRaw("u-7")).close();
    (await backing.openRaw("u-7")).close();
    expect(persist).toHaveBeenCalledTimes(1);
    const names = (await factory.databases()).map((d) => `${d.name}@${d.version}`).sort();
    expect(names).toEqual(["ardoxa-scopes@1", "ardoxa-u-7@1"]);
    const stores = async (name: string) =>
      new Promise<string[]>((resolve) => {
        const open = factory.open(name);
        open.onsuccess = () => {
          resolve([...open.result.objectStoreNames].sort());
          open.result.close();
        };
      });
    expect(await stores("ardoxa-scopes")).toEqual(["meta", "scopes"]);
    expect(await stores("ardoxa-u-7")).toEqual(["cache", "drafts", "meta", "outbox"]);
  });

  it("counts a deletion blocked by another window as done", async () => {
    const factory = new IDBFactory();
    const backing = new IdbBacking(factory, { requestPersistence: () => undefined });
    (await backing.openRaw("u1")).close();
    // Another window that does not let go of the database.
    const other = await new Promise<IDBDatabase>((resolve) => {
      const open = factory.open("ardoxa-u1", 1);
      open.onsuccess = () => resolve(open.result);
    });
    other.onversionchange = () => undefined;
    await backing.wipe("u1");
    other.close();
  });
});
