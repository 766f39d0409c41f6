// The editor's work on its draft, over a real device session (fake
// database, scripted service, hand-moved clock): the record each save
// writes, the status read back, the copy followed after a conflict, the
// 800 ms wait and the chained saves, and the three actions.
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../../core/api";
import type { LocalDraft } from "../../core/store";
import { localDraftFixture } from "../../core/store/draft-record.fixture";
import { type Harness, openHarness } from "../../core/store/outbox-harness.fake";
import { AUTOSAVE_DELAY_MS, DraftEditor, type DraftEditorStart } from "./draft-editor";
import type { EditableLine } from "./editable-lines";
import type { QuoteForm } from "./quote-form";

const line = (qty = "2", price = "45"): EditableLine => ({
  key: "k1",
  catalogItemId: null,
  label: "Pose de plinthes",
  unit: "METRE",
  qty,
  price,
  vatCategory: "NORMAL",
});
const form = (note = "", lines: EditableLine[] = [line()]): QuoteForm => ({
  clientId: null,
  site: "",
  note,
  validity: "30",
  depositBp: null,
  lines,
});
const fresh: DraftEditorStart = { localDraftId: "d1", quoteId: null, baseEditedAt: null, status: "local", draft: null };

let h: Harness;
let online = true;
const discarded: string[] = [];

function editorOn(start: DraftEditorStart = fresh, typed: QuoteForm = form()) {
  return new DraftEditor(
    {
      session: h.session,
      discardQuote: async (id) => {
        discarded.push(id);
      },
      now: () => h.clock.now(),
      online: () => online,
    },
    start,
    typed,
  );
}
const stored = (id = "d1") => h.session.store.drafts.get(id);

beforeEach(async () => {
  h = await openHarness();
  online = true;
  discarded.length = 0;
});
afterEach(() => {
  vi.useRealTimers();
});

describe("saving a draft", () => {
  it.each<[string, Partial<LocalDraft> | null, Partial<LocalDraft>]>([
    ["a new draft", null, { state: "A_SYNCHRONISER", problem: null, copyOf: null }],
    [
      "an abandoned draft stays given up with its problem",
      { state: "PAS_ENREGISTRE", problem: "BROUILLON_ABANDONNE", quoteId: "q-9", attempts: 3 },
      { state: "PAS_ENREGISTRE", problem: "BROUILLON_ABANDONNE", quoteId: "q-9", attempts: 0 },
    ],
    [
      "a copy keeps its problem",
      { copyOf: "q-7", problem: "VERSION_PLUS_RECENTE", state: "PAS_ENREGISTRE" },
      { copyOf: "q-7", problem: "VERSION_PLUS_RECENTE", state: "A_SYNCHRONISER" },
    ],
    [
      "another refusal is cleared and sent again",
      { state: "PAS_ENREGISTRE", problem: "CLIENT_INTROUVABLE", nextTryAt: 99 },
      { state: "A_SYNCHRONISER", problem: null, nextTryAt: 0 },
    ],
  ])("%s", async (_label, before, expected) => {
    online = false;
    h.web.online = false;
    if (before) await h.session.store.drafts.put(localDraftFixture({ editedAtLocal: h.clock.now() + 5000, ...before }));
    const editor = editorOn();
    await editor.save();
    const draft = await stored();
    expect(draft).toMatchObject({ dirty: true, ...expected });
    expect(draft?.input.lines).toEqual([
      {
        catalogItemId: null,
        label: "Pose de plinthes",
        unit: "METRE",
        qtyMilli: 2000,
        unitPriceCents: 4500,
        vatCategory: "NORMAL",
      },
    ]);
    // Each save moves the edit time strictly forward, even when the clock did not move.
    const first = draft?.editedAtLocal ?? 0;
    await editor.save();
    expect((await stored())?.editedAtLocal).toBe(first + 1);
  });

  it("a form that cannot be built is incomplete and writes nothing", async () => {
    const editor = editorOn(fresh, { ...form(), validity: "0" });
    await editor.save();
    expect(editor.state.status).toBe("incomplete");
    expect(await stored()).toBeUndefined();
  });

  it("online, the draft reaches the service and the status says it is saved", async () => {
    const editor = editorOn();
    await editor.save();
    expect(editor.state).toMatchObject({ status: "saved", quoteId: "q-1", notice: null });
    expect(await stored()).toMatchObject({ state: "SYNCHRONISE", dirty: false, quoteId: "q-1" });
  });

  it("offline, the draft is kept on the device", async () => {
    h.web.online = false;
    const editor = editorOn();
    await editor.save();
    expect(editor.state.status).toBe("local");
    expect(h.service.count("syncQuote")).toBe(0);
  });

  it("a full device warns with the drafts-full sentence", async () => {
    h.web.online = false;
    for (let i = 0; i < 50; i++) await h.session.store.drafts.put(localDraftFixture({ localDraftId: `full-${i}` }));
    const editor = editorOn();
    await editor.save();
    expect(editor.state).toMatchObject({
      status: "error",
      warning: "Trop de brouillons pas encore envoyés : retrouvez du réseau avant d'en faire d'autres.",
    });
  });

  it("a refusal for good shows as not saved, with its notice", async () => {
    h.service.failNext("syncQuote", new ApiError(400, "CLIENT_INTROUVABLE"));
    const editor = editorOn();
    await editor.save();
    expect(editor.state).toMatchObject({
      status: "error",
      notice: "Pas enregistré — ce client n'existe plus, choisissez-en un autre",
    });
  });
});

describe("following a copy after a conflict", () => {
  it.each([
    ["VERSION_PLUS_RECENTE", "Copie faite hors ligne — une version plus récente existait"],
    ["PAS_UN_BROUILLON", "Ce devis a été signé entre-temps : vos changements sont dans cette copie"],
  ])("%s", async (code, notice) => {
    const editor = editorOn();
    await editor.save();
    // The next send is refused as the conflict; the engine replaces the draft by a copy.
    h.service.failNext("syncQuote", new ApiError(409, code));
    editor.change(form("changé"));
    await editor.save();
    expect(editor.state.localDraftId).not.toBe("d1");
    expect(await stored()).toBeUndefined();
    const copy = await stored(editor.state.localDraftId);
    expect(copy).toMatchObject({ copyOf: "q-1", problem: code, input: { note: "changé" } });
    // The copy was sent as a new quote in the same pass.
    expect(editor.state).toMatchObject({ quoteId: "q-2", notice });
    // The next save goes on with the copy.
    editor.change(form("encore"));
    await editor.save();
    expect((await stored(editor.state.localDraftId))?.input.note).toBe("encore");
  });

  it("with no copy to follow, the status is an error", async () => {
    const editor = editorOn({ ...fresh, quoteId: "q-5", draft: localDraftFixture({ quoteId: "q-5" }) });
    await editor.storeChanged();
    expect(editor.state.status).toBe("error");
  });

  it("a quote opened from the service and not yet edited here keeps its status when the store changes", async () => {
    const editor = editorOn({ ...fresh, quoteId: "q-5", status: "saved" });
    await editor.storeChanged();
    expect(editor.state.status).toBe("saved");
  });
});

describe("autosave", () => {
  it("saves 800 ms after the last change, once", async () => {
    // Only the editor's timer is faked: the device database keeps its own.
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout"] });
    h.web.online = false;
    const editor = editorOn();
    editor.change(form("a"));
    await vi.advanceTimersByTimeAsync(500);
    editor.change(form("ab"));
    await vi.advanceTimersByTimeAsync(AUTOSAVE_DELAY_MS - 1);
    expect(await stored()).toBeUndefined();
    await vi.advanceTimersByTimeAsync(1);
    await vi.waitFor(async () => expect((await stored())?.input.note).toBe("ab"));
    expect(editor.changed).toBe(false);
  });

  it("an edit while the creation is in flight ends in an update", async () => {
    const editor = editorOn();
    const held = h.service.holdNext("syncQuote");
    const first = editor.save();
    await held.reached;
    editor.change(form("pendant l'envoi"));
    const second = editor.save();
    held.release();
    await Promise.all([first, second]);
    expect(h.service.calls.filter((c) => c.operation === "syncQuote").map((c) => c.method)).toEqual(["POST", "PUT"]);
    expect(h.service.quotes.get("q-1")?.input.note).toBe("pendant l'envoi");
    expect(editor.state.status).toBe("saved");
  });
});

describe("the actions", () => {
  it.each<[string, { offline?: boolean; typed?: QuoteForm; service?: "down" }, string, string | null]>([
    ["offline: no preview", { offline: true }, "stay", "Il faut du réseau pour signer."],
    ["saved and on the service: the preview", {}, "preview", null],
    ["lines to complete", { typed: form("", [line("", "45")]) }, "stay", "Complétez ou retirez les lignes signalées."],
    ["kept on the device only", { service: "down" }, "stay", "Il faut du réseau pour signer."],
  ])("Voir et signer, %s", async (_label, setup, outcome, warning) => {
    if (setup.service === "down") h.service.behaviour = () => new ApiError(0, "RESEAU");
    online = !setup.offline;
    const editor = editorOn(fresh, setup.typed ?? form());
    const result = await editor.seeAndSign();
    expect(result.kind).toBe(outcome);
    if (result.kind === "preview") expect(result.quoteId).toBe("q-1");
    expect(editor.state.warning).toBe(warning);
    expect(editor.state.busy).toBe(false);
  });

  it.each<[string, QuoteForm, string, string | null, number]>([
    [
      "with lines to complete, stays",
      form("", [line("1,5", "")]),
      "stay",
      "Complétez ou retirez les lignes signalées.",
      0,
    ],
    ["with a change, saves first", form("x"), "back", null, 1],
  ])("Retour, %s", async (_label, typed, outcome, warning, sends) => {
    const editor = editorOn(fresh, form());
    editor.change(typed);
    const result = await editor.back();
    expect(result.kind).toBe(outcome);
    expect(editor.state.warning).toBe(warning);
    expect(h.service.count("syncQuote")).toBe(sends);
  });

  it("deleting discards the service's draft, then the device's", async () => {
    const editor = editorOn();
    await editor.save();
    expect(await editor.discard()).toEqual({ kind: "discarded" });
    expect(discarded).toEqual(["q-1"]);
    expect(await stored()).toBeUndefined();
  });

  it("deleting a draft never sent removes it from the device only", async () => {
    h.service.behaviour = () => new ApiError(0, "RESEAU");
    const editor = editorOn();
    await editor.save();
    expect(await editor.discard()).toEqual({ kind: "discarded" });
    expect(discarded).toEqual([]);
  });

  it.each<[string, () => void, string]>([
    [
      "offline",
      () => {
        online = false;
      },
      "Il faut du réseau pour abandonner un brouillon.",
    ],
  ])("deleting %s says why and keeps the draft", async (_label, setup, warning) => {
    const editor = editorOn();
    await editor.save();
    setup();
    expect(await editor.discard()).toEqual({ kind: "stay" });
    expect(editor.state.warning).toBe(warning);
    expect(await stored()).toBeDefined();
  });

  it("a refused discard shows its sentence and keeps the draft", async () => {
    const editor = new DraftEditor(
      {
        session: h.session,
        discardQuote: () => Promise.reject(new ApiError(0, "RESEAU")),
        now: () => h.clock.now(),
        online: () => true,
      },
      fresh,
      form(),
    );
    await editor.save();
    expect(await editor.discard()).toEqual({ kind: "stay" });
    expect(editor.state.warning).toBe("Impossible de joindre Ardoxa. Vérifiez votre connexion internet.");
    expect(await stored()).toBeDefined();
  });
});
