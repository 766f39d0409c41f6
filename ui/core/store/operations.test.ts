// @vitest-environment node
import { describe, expect, it } from "vitest";
import { keepAsNewDraft, removeDraft, saveLocalEdit, syncAfterEdit } from "./draft-operations";
import { input, openHarness, waitingDraft, waitingReport } from "./outbox-harness.fake";
import { putFieldReport, removeReport, retryReport } from "./report-operations";
import { StoreFullError } from "./store-errors";

describe("local drafts", () => {
  it("saving keeps edit times strictly increasing, even when the clock goes back", async () => {
    const h = await openHarness();
    const edit = { localDraftId: "d-1", quoteId: null, baseEditedAt: null };
    const first = await saveLocalEdit(h.session, { ...edit, input: input("a"), now: 5000 });
    const second = await saveLocalEdit(h.session, { ...edit, input: input("b"), now: 4000 });
    expect(first.editedAtLocal).toBe(5000);
    expect(second).toMatchObject({ editedAtLocal: 5001, dirty: true, state: "A_SYNCHRONISER" });
    expect(second.input.note).toBe("b");
    expect(h.notifications()).toBe(2);
  });

  it("a save during a pass that already listed the drafts is sent by the second run", async () => {
    const h = await openHarness();
    await h.session.store.drafts.put(waitingDraft("d-0", 1));
    const held = h.service.holdNext("syncQuote");
    const busy = h.session.engine.run();
    await held.reached;
    const edit = { localDraftId: "d-1", quoteId: null, baseEditedAt: null, input: input("a"), now: h.clock.now() };
    await saveLocalEdit(h.session, edit);
    const synced = syncAfterEdit(h.session, "d-1");
    held.release();
    await busy;
    expect(await synced).toMatchObject({ state: "SYNCHRONISE", quoteId: "q-2" });
    expect(h.service.calls.map((c) => c.id)).toEqual(["d-0", "d-1"]);
  });

  it("saving a 51st unsynchronised draft fails with the store-full error", async () => {
    const h = await openHarness();
    for (let i = 0; i < 50; i++) await h.session.store.drafts.put(waitingDraft(`d-${i}`, i));
    const failure = await saveLocalEdit(h.session, {
      localDraftId: "d-new",
      quoteId: null,
      baseEditedAt: null,
      input: input("x"),
      now: 1,
    }).catch((e: unknown) => e);
    expect(failure).toBeInstanceOf(StoreFullError);
  });

  it("keeps an abandoned draft as a new one, unknown to the service, and sends it", async () => {
    const h = await openHarness();
    await h.session.store.drafts.put(
      waitingDraft("d-1", 100, {
        quoteId: "q-7",
        baseEditedAt: "B",
        state: "PAS_ENREGISTRE",
        problem: "BROUILLON_ABANDONNE",
      }),
    );
    const kept = await keepAsNewDraft(h.session, "d-1", 50, () => "d-2");
    expect(kept).toMatchObject({
      localDraftId: "d-2",
      quoteId: null,
      baseEditedAt: null,
      editedAtLocal: 101,
      problem: null,
    });
    await h.session.engine.run();
    expect(h.service.calls.map((c) => `${c.method} ${c.id}`)).toEqual(["POST d-2"]);
    expect((await h.session.store.drafts.list()).map((d) => d.localDraftId)).toEqual(["d-2"]);
    await removeDraft(h.session, "d-2");
    expect(await h.session.store.drafts.list()).toEqual([]);
  });
});

describe("field reports", () => {
  const capture = {
    missionId: "m-1",
    kind: "VOCAL" as const,
    blob: new Blob(["voice"], { type: "audio/webm" }),
    durationMs: 4200,
  };

  it("wait 5 seconds in their undo window, then are released and sent", async () => {
    const h = await openHarness();
    const scheduled = await putFieldReport(h.session, capture, { clock: h.clock, newId: () => "r-1" });
    expect(await h.session.store.outbox.get("r-1")).toMatchObject({
      state: "PROGRAMME",
      capturedAtLocal: h.clock.now(),
      durationMs: 4200,
      attempts: 0,
      sentAt: null,
    });
    await h.session.engine.run();
    expect(h.service.calls).toEqual([]);
    h.clock.advance(4999);
    expect((await h.session.store.outbox.get("r-1"))?.state).toBe("PROGRAMME");
    h.clock.advance(1);
    await new Promise((resolve) => setTimeout(resolve, 0));
    await h.session.engine.run();
    expect(h.service.reports.get("r-1")).toMatchObject({ content: "voice", type: "audio/webm", durationMs: 4200 });
    expect(await scheduled.cancel()).toBe(false);
  });

  it("a cancel in the undo window removes the report; a release ends the window at once", async () => {
    const h = await openHarness();
    const ids = ["r-1", "r-2"];
    const first = await putFieldReport(h.session, capture, { clock: h.clock, newId: () => ids.shift() ?? "" });
    const second = await putFieldReport(h.session, capture, { clock: h.clock, newId: () => ids.shift() ?? "" });
    expect(await first.cancel()).toBe(true);
    expect(await second.release()).toBe(true);
    expect(await second.release()).toBe(false);
    h.clock.advance(10_000);
    await h.session.engine.run();
    expect([...h.service.reports.keys()]).toEqual(["r-2"]);
    expect(await h.session.store.outbox.get("r-1")).toBeUndefined();
  });

  it("the 101st unsent report is refused", async () => {
    const h = await openHarness();
    for (let i = 0; i < 100; i++) await h.session.store.outbox.put(waitingReport(`r-${i}`, i, { state: "PROGRAMME" }));
    await expect(putFieldReport(h.session, capture, { clock: h.clock })).rejects.toMatchObject({
      message: "PLEIN",
      store: "OUTBOX",
    });
  });

  it.each([
    [{ state: "PAS_ENVOYE", problem: "TOUJOURS_PAS_PARTI" }, true],
    [{ state: "PAS_ENVOYE", problem: "TOUJOURS_PAS_PARTI", blob: null }, false],
    [{ state: "PAS_ENVOYE", problem: "FERMEE" }, false],
    [{ state: "A_ENVOYER", problem: "RESEAU", attempts: 3 }, false],
  ] as const)("Réessayer on %o applies: %s", async (changes, applies) => {
    const h = await openHarness();
    await h.session.store.outbox.put(
      waitingReport("r-1", 1, { attempts: 20, nextTryAt: h.clock.now() + 9e5, ...changes }),
    );
    expect(await retryReport(h.session, "r-1")).toBe(applies);
    const entry = await h.session.store.outbox.get("r-1");
    if (applies) expect(entry).toMatchObject({ state: "A_ENVOYER", attempts: 0, nextTryAt: 0, problem: null });
    else expect(entry).toMatchObject(changes);
    await removeReport(h.session, "r-1");
    expect(await h.session.store.outbox.count()).toBe(0);
  });
});
