// @vitest-environment node
import { IDBFactory } from "fake-indexeddb";
import { describe, expect, it } from "vitest";
import { ApiError } from "../api/api-error";
import { saveLocalEdit } from "./draft-operations";
import { FakeLocks, ManualClock } from "./manual-clock.fake";
import { input, openHarness, waitingDraft, waitingReport } from "./outbox-harness.fake";
import { FakeOutboxService } from "./outbox-service.fake";
import { retryReport } from "./report-operations";
import { draftStatusLine } from "./texts";

describe("a pass", () => {
  it("sends due reports oldest capture first, then due drafts oldest edit first", async () => {
    const h = await openHarness();
    const { store, engine } = h.session;
    const now = h.clock.now();
    await store.outbox.put(waitingReport("r-b", 100));
    await store.outbox.put(waitingReport("r-a", 100));
    await store.outbox.put(waitingReport("r-old", 50));
    await store.outbox.put(waitingReport("r-undo", 10, { state: "PROGRAMME" }));
    await store.outbox.put(waitingReport("r-later", 20, { nextTryAt: now + 1000 }));
    await store.outbox.put(waitingReport("r-given-up", 30, { state: "PAS_ENVOYE", problem: "FERMEE" }));
    await store.drafts.put(waitingDraft("d-new", 300));
    await store.drafts.put(waitingDraft("d-old", 200));
    await store.drafts.put(waitingDraft("d-clean", 100, { dirty: false, state: "SYNCHRONISE" }));
    await store.drafts.put(waitingDraft("d-later", 100, { nextTryAt: now + 1000 }));

    await engine.run();

    expect(h.service.calls.map((c) => c.id)).toEqual(["r-old", "r-a", "r-b", "d-old", "d-new"]);
    const sent = await store.outbox.get("r-a");
    expect(sent).toMatchObject({ state: "ENVOYE", blob: null, sentAt: now, problem: null });
    expect(h.service.reports.get("r-a")?.content).toBe("content of r-a");
    expect(await store.drafts.get("d-old")).toMatchObject({ state: "SYNCHRONISE", dirty: false, quoteId: "q-1" });
    expect(h.notifications()).toBe(5);
  });

  it("stamps the capture and edit times with the client's clock offset", async () => {
    const h = await openHarness();
    h.service.clockOffset = 90_000;
    const { store, engine } = h.session;
    await store.outbox.put(waitingReport("r-1", Date.UTC(2025, 5, 1, 8, 0, 0)));
    await store.drafts.put(waitingDraft("d-1", Date.UTC(2025, 5, 1, 9, 0, 0)));
    await engine.run();
    expect(h.service.reports.get("r-1")?.capturedAt).toBe("2025-06-01T08:01:30.000Z");
    expect(h.service.calls.find((c) => c.id === "d-1")?.editedAt).toBe("2025-06-01T09:01:30.000Z");
  });

  it("shares a pass asked for while one runs, and runs none offline", async () => {
    const h = await openHarness();
    const { store, engine } = h.session;
    await store.outbox.put(waitingReport("r-1", 1));
    const first = engine.run();
    expect(engine.run()).toBe(first);
    await first;
    expect(h.service.count("sendReport")).toBe(1);

    h.web.online = false;
    await store.outbox.put(waitingReport("r-2", 2));
    await engine.run();
    engine.kick();
    engine.resume();
    await engine.run();
    expect(h.service.count("sendReport")).toBe(1);
  });
});

describe("drafts", () => {
  it("an edit made while the creation is in flight stays waiting with the new quote id, then goes as an update", async () => {
    const h = await openHarness();
    const { session } = h;
    const edit = { localDraftId: "d-1", quoteId: null, baseEditedAt: null };
    await saveLocalEdit(session, { ...edit, input: input("first"), now: h.clock.now() });
    const held = h.service.holdNext("syncQuote");
    const pass = session.engine.run();
    await held.reached;
    h.clock.advance(1000);
    await saveLocalEdit(session, { ...edit, input: input("second"), now: h.clock.now() });
    held.release();
    await pass;

    const draft = await session.store.drafts.get("d-1");
    expect(draft).toMatchObject({ quoteId: "q-1", dirty: true, state: "A_SYNCHRONISER" });
    expect(draft?.baseEditedAt).toBe(h.service.quotes.get("q-1")?.editedAt);
    // The next automatic pass comes no sooner than 30 s.
    expect(h.clock.nextTimerAt).toBe(h.clock.now() + 30_000);

    h.clock.advance(30_000);
    await session.engine.run();
    expect(h.service.calls.map((c) => c.method)).toEqual(["POST", "PUT"]);
    expect(h.service.quotes.get("q-1")?.input.note).toBe("second");
    expect(await session.store.drafts.get("d-1")).toMatchObject({ state: "SYNCHRONISE", dirty: false });
    expect(h.service.quotes.size).toBe(1);
  });

  it.each([
    ["PAS_UN_BROUILLON", "Ce devis a été signé entre-temps : vos changements sont dans cette copie"],
    ["VERSION_PLUS_RECENTE", "Copie faite hors ligne — une version plus récente existait"],
  ])("a 409 %s turns the draft into a copy sent as a new quote in the same pass", async (code, line) => {
    const h = await openHarness();
    const { session } = h;
    const edit = { localDraftId: "d-1", quoteId: null, baseEditedAt: null };
    await saveLocalEdit(session, { ...edit, input: input("mine"), now: h.clock.now() });
    await session.engine.run();
    if (code === "PAS_UN_BROUILLON") h.service.sign("q-1");
    else h.service.editElsewhere("q-1");
    h.clock.advance(1000);
    await saveLocalEdit(session, { ...edit, input: input("my change"), now: h.clock.now() });

    await session.engine.run();

    const drafts = await session.store.drafts.list();
    expect(drafts).toHaveLength(1);
    const copy = drafts[0];
    expect(copy).toMatchObject({
      localDraftId: "copy-0001",
      copyOf: "q-1",
      problem: code,
      quoteId: "q-2",
      state: "SYNCHRONISE",
      dirty: false,
    });
    expect(copy?.input.note).toBe("my change");
    expect(copy && draftStatusLine(copy)).toBe(line);
    expect(h.service.calls.map((c) => `${c.method} ${c.id}`)).toEqual(["POST d-1", "PUT d-1", "POST copy-0001"]);
    expect(h.service.quotes.get("q-2")?.input.note).toBe("my change");
  });

  it("gives a draft up on a definitive failure and goes on with the next one", async () => {
    const h = await openHarness();
    const { store, engine } = h.session;
    await store.drafts.put(waitingDraft("d-1", 1));
    await store.drafts.put(waitingDraft("d-2", 2));
    h.service.failNext("syncQuote", new ApiError(400, "CLIENT_INTROUVABLE"));
    await engine.run();
    expect(await store.drafts.get("d-1")).toMatchObject({ state: "PAS_ENREGISTRE", problem: "CLIENT_INTROUVABLE" });
    expect(await store.drafts.get("d-2")).toMatchObject({ state: "SYNCHRONISE" });
  });

  it("a conflict copy keeps its problem through retries until it is given up", async () => {
    const h = await openHarness();
    const { store, engine } = h.session;
    await store.drafts.put(waitingDraft("d-1", 1, { copyOf: "q-9", problem: "VERSION_PLUS_RECENTE" }));
    h.service.failNext("syncQuote", new ApiError(503, "ERREUR"));
    await engine.run();
    expect(await store.drafts.get("d-1")).toMatchObject({ problem: "VERSION_PLUS_RECENTE", attempts: 1 });
    h.service.failNext("syncQuote", new ApiError(422, "TOTAL_TROP_GRAND"));
    engine.resume();
    await engine.run();
    expect(await store.drafts.get("d-1")).toMatchObject({ problem: "TOTAL_TROP_GRAND", state: "PAS_ENREGISTRE" });
  });
});

describe("failures", () => {
  it("a report failing 20 times with 500 is given up; Réessayer sends it again from 0 attempts", async () => {
    const h = await openHarness();
    const { session } = h;
    await session.store.outbox.put(waitingReport("r-1", 1));
    h.service.failNext("sendReport", ...Array.from({ length: 20 }, () => new ApiError(500, "ERREUR")));
    const waits: number[] = [];
    for (let attempt = 1; attempt <= 20; attempt++) {
      const before = h.clock.now();
      await session.engine.run();
      const entry = await session.store.outbox.get("r-1");
      if (attempt < 20) {
        expect(entry).toMatchObject({ state: "A_ENVOYER", attempts: attempt, problem: "ERREUR" });
        waits.push((entry?.nextTryAt ?? 0) - before);
        h.clock.advance((entry?.nextTryAt ?? 0) - before);
      }
    }
    expect(waits.slice(0, 6)).toEqual([30_000, 60_000, 120_000, 240_000, 300_000, 300_000]);
    expect(h.service.count("sendReport")).toBe(20);
    const givenUp = await session.store.outbox.get("r-1");
    expect(givenUp).toMatchObject({ state: "PAS_ENVOYE", problem: "TOUJOURS_PAS_PARTI", attempts: 20 });
    expect(givenUp?.blob).not.toBeNull();
    expect(h.clock.nextTimerAt).toBeUndefined();

    session.engine.resume();
    await session.engine.run();
    expect(h.service.count("sendReport")).toBe(20);

    expect(await retryReport(session, "r-1")).toBe(true);
    await session.engine.run();
    expect(h.service.count("sendReport")).toBe(21);
    expect(await session.store.outbox.get("r-1")).toMatchObject({ state: "ENVOYE", attempts: 0, problem: null });
  });

  it.each([
    { retryAfterMs: 120_000, pause: 120_000 },
    { retryAfterMs: undefined, pause: 60_000 },
  ])(
    "a 429 (retry-after $retryAfterMs) stops the pass; no pass runs for $pause ms, even if kicked",
    async ({ retryAfterMs, pause }) => {
      const h = await openHarness();
      const { session } = h;
      const start = h.clock.now();
      await session.store.outbox.put(waitingReport("r-1", 1));
      await session.store.outbox.put(waitingReport("r-2", 2));
      await session.store.drafts.put(waitingDraft("d-1", 1));
      h.service.failNext("sendReport", new ApiError(429, "TROP_D_ENVOIS", retryAfterMs));
      await session.engine.run();
      expect(h.service.calls.map((c) => c.id)).toEqual(["r-1"]);
      expect(await session.store.outbox.get("r-1")).toMatchObject({ state: "A_ENVOYER", attempts: 0 });
      expect(session.engine.pausedUntil).toBe(start + pause);

      for (const step of [1000, pause - 2000]) {
        h.clock.advance(step);
        session.engine.kick();
        session.engine.resume();
        await session.engine.run();
      }
      expect(h.service.count("sendReport")).toBe(1);

      h.clock.advance(1000); // the planned pass at the pause's end
      await session.engine.run();
      expect(h.service.calls.map((c) => c.id)).toEqual(["r-1", "r-1", "r-2", "d-1"]);
    },
  );

  it("a planned run that fires just before the pause's end still comes, at the pause's end", async () => {
    /** Timers fire a millisecond before the device clock says they are due. */
    class EarlyClock extends ManualClock {
      override setTimeout(callback: () => void, ms: number): unknown {
        return super.setTimeout(callback, ms > 1 ? ms - 1 : ms);
      }
    }
    const h = await openHarness({ clock: new EarlyClock() });
    const { session } = h;
    await session.store.outbox.put(waitingReport("r-1", 1));
    h.service.failNext("sendReport", new ApiError(429, "TROP_D_ENVOIS", 120_000));
    await session.engine.run();
    h.clock.advance(119_999);
    expect(h.service.count("sendReport")).toBe(1);
    expect(session.engine.hasPlannedRun).toBe(true);
    h.clock.advance(1);
    await session.engine.run();
    expect(h.service.count("sendReport")).toBe(2);
    expect(await session.store.outbox.get("r-1")).toMatchObject({ state: "ENVOYE" });
  });

  it("a 401 stops the pass through the session signal and leaves the items waiting", async () => {
    const h = await openHarness();
    const { session } = h;
    await session.store.outbox.put(waitingReport("r-1", 1));
    await session.store.outbox.put(waitingReport("r-2", 2));
    await session.store.drafts.put(waitingDraft("d-1", 1));
    h.service.failNext("sendReport", new ApiError(401, "NON_CONNECTE"));
    await session.engine.run();
    expect(h.sessionLost).toHaveLength(1);
    expect(h.service.calls.map((c) => c.id)).toEqual(["r-1"]);
    expect(await session.store.outbox.get("r-1")).toMatchObject({ state: "A_ENVOYER", attempts: 0 });
    expect(await session.store.drafts.get("d-1")).toMatchObject({ state: "A_SYNCHRONISER" });
    expect(h.clock.nextTimerAt).toBeUndefined();
  });

  it("a definitive failure gives the report up with the service's code and goes on", async () => {
    const h = await openHarness();
    const { session } = h;
    await session.store.outbox.put(waitingReport("r-1", 1));
    await session.store.outbox.put(waitingReport("r-2", 2));
    h.service.failNext("sendReport", new ApiError(410, "FERMEE"));
    await session.engine.run();
    expect(await session.store.outbox.get("r-1")).toMatchObject({ state: "PAS_ENVOYE", problem: "FERMEE" });
    expect(await session.store.outbox.get("r-2")).toMatchObject({ state: "ENVOYE" });
  });

  it("stop cancels the request in flight; the entry waits as before and no pass follows", async () => {
    const h = await openHarness();
    const { session } = h;
    await session.store.outbox.put(waitingReport("r-1", 1));
    await session.store.drafts.put(waitingDraft("d-1", 1));
    const held = h.service.holdNext("sendReport");
    const pass = session.engine.run();
    await held.reached;
    session.engine.stop();
    await pass;
    expect(await session.store.outbox.get("r-1")).toMatchObject({ state: "A_ENVOYER", attempts: 0, problem: null });
    expect(h.service.count("syncQuote")).toBe(0);
    session.engine.kick();
    await session.engine.run();
    expect(h.service.calls).toHaveLength(1);
    expect(h.sessionLost).toEqual([]);
  });

  it("resume ignores the waits of items that failed", async () => {
    const h = await openHarness();
    const { session } = h;
    await session.store.outbox.put(waitingReport("r-1", 1));
    h.service.failNext("sendReport", new ApiError(0, "RESEAU"));
    await session.engine.run();
    await session.engine.run();
    expect(h.service.count("sendReport")).toBe(1);
    session.engine.resume();
    await session.engine.run();
    expect(h.service.count("sendReport")).toBe(2);
    expect(await session.store.outbox.get("r-1")).toMatchObject({ state: "ENVOYE" });
  });
});

describe("several windows", () => {
  it("run their passes one at a time under the shared lock and never send an item twice", async () => {
    const factory = new IDBFactory();
    const locks = new FakeLocks();
    const service = new FakeOutboxService();
    const clock = new ManualClock();
    const a = await openHarness({ factory, locks, service, clock });
    const b = await openHarness({ factory, locks, service, clock });
    for (let i = 0; i < 10; i++) await a.session.store.outbox.put(waitingReport(`r-${i}`, i));
    await a.session.store.drafts.put(waitingDraft("d-1", 1));
    await Promise.all([a.session.engine.run(), b.session.engine.run(), a.session.engine.run()]);
    expect(locks.maxHeld).toBe(1);
    expect(service.count("sendReport")).toBe(10);
    expect(service.count("syncQuote")).toBe(1);
    expect((await b.session.store.outbox.list()).every((e) => e.state === "ENVOYE")).toBe(true);
  });
});
