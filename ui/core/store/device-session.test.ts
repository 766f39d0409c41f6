// @vitest-environment node
import { IDBFactory } from "fake-indexeddb";
import { describe, expect, it } from "vitest";
import type { ApiClient } from "../api";
import { ApiError } from "../api/api-error";
import { DeviceStorage } from "./device-storage";
import { FakeLocks, FakeWebView, ManualClock } from "./manual-clock.fake";
import type { PrefetchApi, SessionApi } from "./outbox-api";
import { openHarness, waitingDraft, waitingReport } from "./outbox-harness.fake";
import { FakeOutboxService } from "./outbox-service.fake";
import { ScopeLockedError } from "./store-errors";

// The API client is what the frame gives the device session and the prefetch.
const clientFits: (client: ApiClient) => SessionApi & PrefetchApi = (client) => client;
void clientFits;

function brokenFactory(): IDBFactory {
  return {
    open: () => {
      throw new DOMException("The database is not available.", "InvalidStateError");
    },
    deleteDatabase: () => {
      throw new DOMException("The database is not available.", "InvalidStateError");
    },
    databases: async () => [],
    cmp: () => 0,
  } as unknown as IDBFactory;
}

function storageOver(factory: IDBFactory | null, clock = new ManualClock(), web = new FakeWebView()) {
  return new DeviceStorage({ indexedDB: factory, environment: web, clock, requestPersistence: () => undefined });
}

const request = (service: FakeOutboxService, lost: string[] = []) => ({
  userId: "u1",
  organizationId: "o1",
  api: service,
  onSessionLost: () => lost.push("lost"),
});

describe("opening a device session", () => {
  it.each([
    ["a database that fails to open", brokenFactory()],
    ["no database at all", null],
  ])("with %s runs on an in-memory store, marked volatile, and still sends", async (_name, factory) => {
    const service = new FakeOutboxService();
    const storage = storageOver(factory);
    const session = await storage.openSession(request(service));
    expect(session.volatile).toBe(true);
    await session.engine.run(); // the opening's own pass
    await session.store.outbox.put(waitingReport("r-1", 1));
    await session.engine.run();
    expect(service.reports.has("r-1")).toBe(true);
    // Scope operations follow the session into memory.
    session.close();
    await storage.setCurrentUser({ userId: "u1", organizationId: "o1" });
    await storage.lockScope("u1");
    expect(await storage.isLocked("u1")).toBe(true);
    await expect(storage.openSession(request(service))).rejects.toBeInstanceOf(ScopeLockedError);
    expect(await storage.currentUser()).toEqual({ userId: "u1", organizationId: "o1" });
  });

  it("fails on a locked scope instead of falling back, and opens again once unlocked", async () => {
    const service = new FakeOutboxService();
    const storage = storageOver(new IDBFactory());
    const first = await storage.openSession(request(service));
    expect(first.volatile).toBe(false);
    first.close();
    await storage.lockScope("u1");
    await expect(storage.openSession(request(service))).rejects.toBeInstanceOf(ScopeLockedError);
    await storage.unlockScope("u1");
    expect((await storage.openSession(request(service))).volatile).toBe(false);
  });

  it("puts back entries left in their undo window or in flight, and sends them at once", async () => {
    const factory = new IDBFactory();
    const service = new FakeOutboxService();
    const first = await storageOver(factory).openSession(request(service));
    await first.store.outbox.put(waitingReport("r-undo", 1, { state: "PROGRAMME" }));
    await first.store.outbox.put(waitingReport("r-flight", 2, { state: "ENVOI" }));
    first.close();

    const second = await storageOver(factory).openSession(request(service));
    await second.engine.run();
    expect([...service.reports.keys()]).toEqual(["r-undo", "r-flight"]);
  });

  it("stamps with the client's clock offset, stores it, and falls back on the stored one", async () => {
    const factory = new IDBFactory();
    const service = new FakeOutboxService();
    service.clockOffset = 60_000;
    const first = await storageOver(factory).openSession(request(service));
    await first.engine.run();
    await first.store.outbox.put(waitingReport("r-1", 0));
    await first.engine.run();
    expect(service.reports.get("r-1")?.capturedAt).toBe("1970-01-01T00:01:00.000Z");
    expect((await first.store.cache.get("clock-offset"))?.value).toBe(60_000);
    first.close();

    const restarted = new FakeOutboxService(); // a new client: no offset yet
    const second = await storageOver(factory).openSession(request(restarted));
    await second.engine.run();
    await second.store.outbox.put(waitingReport("r-2", 0));
    await second.engine.run();
    expect(restarted.reports.get("r-2")?.capturedAt).toBe("1970-01-01T00:01:00.000Z");
  });

  it("keeps the client's offset at opening even with nothing to send, for a restart without network", async () => {
    const factory = new IDBFactory();
    const service = new FakeOutboxService();
    service.clockOffset = -30_000;
    const first = await storageOver(factory).openSession(request(service));
    await first.engine.run();
    expect(service.calls).toEqual([]);
    expect((await first.store.cache.get("clock-offset"))?.value).toBe(-30_000);
    first.close();

    const restarted = new FakeOutboxService();
    const second = await storageOver(factory).openSession(request(restarted));
    await second.engine.run(); // the opening's own pass
    await second.store.outbox.put(waitingReport("r-1", 60_000));
    await second.engine.run();
    expect(restarted.reports.get("r-1")?.capturedAt).toBe("1970-01-01T00:00:30.000Z");
  });
});

/** Makes a database at version 1 holding only the given stores, as a damaged or older copy would. */
async function partialDatabase(factory: IDBFactory, name: string, stores: readonly string[]): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const request = factory.open(name, 1);
    request.onupgradeneeded = () => {
      for (const store of stores) request.result.createObjectStore(store);
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

describe("opening over a database that lacks some of its stores", () => {
  it.each<[string, string, readonly string[]]>([
    ["the user's database without its drafts store", "ardoxa-u1", ["outbox", "cache", "meta"]],
    ["the directory database without its meta store", "ardoxa-scopes", ["scopes"]],
  ])("%s: creates them with an upgrade and stays persistent", async (_case, name, stores) => {
    const factory = new IDBFactory();
    (await partialDatabase(factory, name, stores)).close();
    const service = new FakeOutboxService();
    const storage = storageOver(factory);
    const session = await storage.openSession(request(service));
    expect(session.volatile).toBe(false);
    await storage.setCurrentUser({ userId: "u1", organizationId: "o1" });
    await session.store.drafts.put(waitingDraft("d-1", 1, { nextTryAt: Number.MAX_SAFE_INTEGER }));
    await session.close();

    // After a restart the draft is still there.
    const restarted = storageOver(factory);
    expect(await restarted.currentUser()).toEqual({ userId: "u1", organizationId: "o1" });
    const again = await restarted.openSession(request(service));
    expect(again.volatile).toBe(false);
    expect(await again.store.drafts.get("d-1")).toMatchObject({ localDraftId: "d-1" });
  });

  it("runs volatile when another window holds the damaged database and will not let go", async () => {
    const factory = new IDBFactory();
    const holder = await partialDatabase(factory, "ardoxa-u1", ["outbox", "cache", "meta"]);
    holder.onversionchange = () => undefined; // an older window that never closes
    const service = new FakeOutboxService();
    const session = await storageOver(factory).openSession(request(service));
    expect(session.volatile).toBe(true);
    await session.store.drafts.put(waitingDraft("d-1", 1, { nextTryAt: Number.MAX_SAFE_INTEGER }));
    expect(await session.store.drafts.get("d-1")).toMatchObject({ localDraftId: "d-1" });
    holder.close();
  });
});

describe("closing a device session while a send is under way", () => {
  it("lets the cancelled send write its entry back before closing, so another window sends it", async () => {
    const factory = new IDBFactory();
    const service = new FakeOutboxService();
    const locks = new FakeLocks();
    const first = await openHarness({ factory, service, locks });
    // A second window of the same user, on the same database.
    const second = await openHarness({ factory, service, locks });
    await first.session.store.outbox.put(waitingReport("r-1", 1));
    const held = service.holdNext("sendReport");
    const pass = first.session.engine.run();
    await held.reached;

    await first.session.close();
    await pass;
    expect(await second.session.store.outbox.get("r-1")).toMatchObject({ state: "A_ENVOYER", attempts: 0 });
    await second.session.engine.run();
    expect(service.reports.has("r-1")).toBe(true);
    expect(await second.session.store.outbox.get("r-1")).toMatchObject({ state: "ENVOYE" });
  });

  it("closes once, however often it is asked", async () => {
    const h = await openHarness();
    const closing = h.session.close();
    expect(h.session.close()).toBe(closing);
    await closing;
    await expect(h.session.store.outbox.list()).rejects.toBeDefined();
  });
});

describe("a device session", () => {
  it("back online: refreshes the profile then resumes, ignoring waits", async () => {
    const h = await openHarness();
    const nextTryAt = h.clock.now() + 200_000;
    await h.session.store.outbox.put(waitingReport("r-1", 1, { attempts: 3, nextTryAt }));
    h.web.goOnline();
    await new Promise((resolve) => setTimeout(resolve, 0));
    await h.session.engine.run();
    expect(h.service.calls.map((c) => c.operation)).toEqual(["me", "sendReport"]);
    expect((await h.session.store.cache.get("me"))?.value).toMatchObject({ role: "ADMIN" });
  });

  it.each([
    [new ApiError(401, "NON_CONNECTE"), ["lost"], ["me"]],
    [new ApiError(0, "RESEAU"), [], ["me", "sendReport"]],
  ])("reconnect after `me` fails with %s", async (failure, lost, calls) => {
    const h = await openHarness();
    await h.session.store.outbox.put(waitingReport("r-1", 1, { nextTryAt: h.clock.now() + 100_000 }));
    h.service.failNext("me", failure);
    await h.session.reconnect();
    await h.session.engine.run();
    expect(h.sessionLost.map(() => "lost")).toEqual(lost);
    expect(h.service.calls.map((c) => c.operation)).toEqual(calls);
  });

  it("kicks the engine when the window becomes visible", async () => {
    const h = await openHarness();
    await h.session.store.outbox.put(waitingReport("r-1", 1));
    h.web.becomeVisible();
    await h.session.engine.run();
    expect(h.service.reports.has("r-1")).toBe(true);
  });

  it("once closed: no pass, no listener called, no web view listener left", async () => {
    const h = await openHarness();
    let heard = 0;
    h.session.subscribe(() => heard++);
    h.session.notify();
    h.session.close();
    h.session.notify();
    expect(heard).toBe(1);
    expect(h.web.listenerCount).toBe(0);
    expect(h.session.engine.isStopped).toBe(true);
    await h.session.reconnect();
    expect(h.service.calls).toEqual([]);
  });
});
