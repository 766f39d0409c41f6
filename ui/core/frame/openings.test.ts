import { describe, expect, it, vi } from "vitest";
import { ApiError, registerMessages } from "../api";
import type { DeviceSession } from "../session/device-access";
import { owner } from "../session/profiles.fixture";
import { type LocalDraft, StoreFullError } from "../store";
import { type HomeTarget, type HomeTargetHost, openHomeTarget } from "./home-targets";
import { newInvoice, newQuote, openClientCard, openInvoice, openMissionDraft, openQuote } from "./openings";
import { takeGuard } from "./stale-guard";
import { type ViewRecord, view } from "./views";

const NOW = Date.parse("2027-03-31T23:30:00Z");

function draft(quoteId: string | null, dirty: boolean): LocalDraft {
  return {
    localDraftId: `local-${quoteId}`,
    quoteId,
    input: { clientId: null, site: null, note: null, validityDays: 30, depositBp: null, lines: [] },
    editedAtLocal: 1,
    baseEditedAt: null,
    dirty,
    state: dirty ? "A_SYNCHRONISER" : "SYNCHRONISE",
    problem: null,
    copyOf: null,
    attempts: 0,
    nextTryAt: 0,
  };
}

/** The parts of a device session the openings use: drafts, cache, notify and the engine. */
function stubSession(drafts: LocalDraft[] = [], cache = new Map<string, { value: unknown; fetchedAt: number }>()) {
  const session = {
    userId: owner.user.id,
    closed: false,
    notify: vi.fn(),
    engine: { kick: vi.fn() },
    store: {
      drafts: {
        list: async () => drafts,
        modify: async (id: string, change: (stored: LocalDraft | undefined) => LocalDraft) => {
          const next = change(drafts.find((d) => d.localDraftId === id));
          drafts.push(next);
          return next;
        },
      },
      cache: {
        get: async (key: string) => cache.get(key),
        set: async (key: string, value: unknown, fetchedAt: number) => void cache.set(key, { value, fetchedAt }),
      },
    },
  };
  return session;
}

function host(client: Record<string, (...args: never[]) => unknown>, session: unknown = null) {
  const shown: ViewRecord[] = [];
  const toasts: [string, string][] = [];
  let counter = 0;
  const navigate = (target: ViewRecord) => {
    counter++;
    shown.push(target);
  };
  const h: HomeTargetHost = {
    client: client as unknown as HomeTargetHost["client"],
    session: () => session as DeviceSession | null,
    guard: () => takeGuard(() => counter, navigate),
    toast: (text, tone) => void toasts.push([text, tone]),
    now: () => NOW,
    timeZone: () => "Europe/Paris",
    newId: () => "new-draft",
    navigate,
    refreshHome: vi.fn(async () => undefined),
  };
  return { h, shown, toasts, moveAway: () => counter++ };
}

const offline = () => Promise.reject(new ApiError(0, "RESEAU"));

describe("a mission from a signed quote", () => {
  const back = view("devis-signe", { quote: { id: "q1" } });
  registerMessages({ contexts: { missions: { LIEN_INVALIDE: "Ce client ou ce devis est introuvable." } } });

  it("opens the form on the service's draft, back to the quote", async () => {
    const draft = {
      title: "Pose de parquet",
      clientId: "c1",
      quoteId: "q1",
      place: null,
      contactName: null,
      contactPhone: null,
      steps: ["Poser"],
    };
    const t = host({ missionDraft: async () => draft });
    expect(await openMissionDraft(t.h, "q1", back)).toBeNull();
    expect(t.shown).toEqual([view("mission-form", { draft, back })]);
  });

  it.each([
    [new ApiError(400, "LIEN_INVALIDE"), "Ce client ou ce devis est introuvable."],
    [new ApiError(404, "INTROUVABLE"), "Introuvable. Il a peut-être été retiré."],
    [new ApiError(0, "RESEAU"), "Impossible de joindre Ardoxa. Vérifiez votre connexion internet."],
  ])("gives the quote the sentence of %s and stays", async (failure, sentence) => {
    const t = host({ missionDraft: () => Promise.reject(failure) });
    expect(await openMissionDraft(t.h, "q1", back)).toBe(sentence);
    expect(t.shown).toEqual([]);
  });
});

describe("opening a quote", () => {
  const signed = { id: "q1", status: "SIGNE" };
  const brouillon = { id: "q1", status: "BROUILLON" };
  it.each<[string, () => unknown, LocalDraft[], ViewRecord | string]>([
    ["a draft opens the editor", () => brouillon, [], view("devis-brouillon", { quote: brouillon })],
    [
      "a signed quote opens the signed view",
      () => signed,
      [draft("q1", false)],
      view("devis-signe", { quote: signed }),
    ],
    [
      "a signed quote with unsent local edits opens the editor with both",
      () => signed,
      [draft("q1", true)],
      view("devis-brouillon", { quote: signed, local: draft("q1", true) }),
    ],
    [
      "no answer but a local draft opens the editor on the draft alone",
      offline,
      [draft("q2", true), draft("q1", false)],
      view("devis-brouillon", { local: draft("q1", false) }),
    ],
    [
      "no answer and nothing on the device shows the failure",
      offline,
      [],
      "Impossible de joindre Ardoxa. Vérifiez votre connexion internet.",
    ],
  ])("%s", async (_label, quote, drafts, expected) => {
    const t = host({ quote }, stubSession(drafts));
    await openQuote(t.h, "q1");
    if (typeof expected === "string") {
      expect(t.shown).toEqual([]);
      expect(t.toasts).toEqual([[expected, "info"]]);
    } else {
      const shown = t.shown[0];
      expect(shown?.name).toBe(expected.name);
      expect(shown?.params).toEqual({ local: undefined, ...expected.params });
    }
  });

  it("offline, reads the quote kept in the cache", async () => {
    const cache = new Map([["quote:q1", { value: signed, fetchedAt: 1 }]]);
    const t = host({ quote: offline }, stubSession([], cache));
    await openQuote(t.h, "q1");
    expect(t.shown).toEqual([view("devis-signe", { quote: signed })]);
  });

  it("a slow answer does not move a user who went elsewhere", async () => {
    let answer: (q: unknown) => void = () => undefined;
    const t = host({ quote: () => new Promise((resolve) => (answer = resolve)) }, stubSession());
    const opening = openQuote(t.h, "q1");
    await new Promise((resolve) => setTimeout(resolve, 0));
    t.moveAway();
    answer(signed);
    await opening;
    expect(t.shown).toEqual([]);
  });
});

describe("new quote, invoice openings and client cards", () => {
  it("drafts a new quote on the device with the settings' defaults, starts a pass, and opens it", async () => {
    const session = stubSession();
    const t = host({ quoteSettings: () => ({ validityDays: 45, depositBp: 3000 }) }, session);
    await newQuote(t.h, "c1");
    const local = t.shown[0]?.name === "devis-brouillon" ? (t.shown[0].params.local as LocalDraft) : null;
    expect(local).toMatchObject({
      localDraftId: "new-draft",
      quoteId: null,
      baseEditedAt: null,
      dirty: true,
      state: "A_SYNCHRONISER",
      input: { clientId: "c1", site: null, note: null, validityDays: 45, depositBp: 3000, lines: [] },
    });
    expect(session.notify).toHaveBeenCalled();
    expect(session.engine.kick).toHaveBeenCalled();
  });

  it("a new quote without a device session, or with the device full of drafts, fails in the generic sentence", async () => {
    const t = host({ quoteSettings: () => ({}) });
    await newQuote(t.h);
    const full = stubSession();
    full.store.drafts.modify = () => Promise.reject(new StoreFullError("DRAFTS"));
    const u = host({ quoteSettings: () => ({ validityDays: 30 }) }, full);
    await newQuote(u.h);
    const listed: string[] = [];
    await newQuote(u.h, null, { onFailure: (message) => listed.push(message) });
    expect([...t.toasts, ...u.toasts]).toEqual([
      ["Une erreur est survenue. Réessayez.", "info"],
      ["Une erreur est survenue. Réessayez.", "info"],
    ]);
    expect(listed).toEqual(["Une erreur est survenue. Réessayez."]);
    expect(u.shown).toEqual([]);
  });

  it.each([
    [{ status: "BROUILLON", kind: "FACTURE" }, "facture-brouillon"],
    [{ status: "BROUILLON", kind: "ACOMPTE" }, "facture-acompte"],
    [{ status: "EMISE", kind: "ACOMPTE" }, "facture-emise"],
  ])("opens the invoice %o in %s", async (invoice, name) => {
    const t = host({ invoice: () => invoice });
    await openInvoice(t.h, "i1");
    expect(t.shown).toEqual([{ name, params: { invoice } }]);
  });

  it("creates a new invoice dated today in the organisation's zone with the settings' payment delay", async () => {
    const createInvoice = vi.fn((body: unknown) => ({ id: "i9", ...(body as object) }));
    const t = host({ invoiceSettings: () => ({ paymentDays: 45 }), createInvoice });
    await newInvoice(t.h);
    expect(createInvoice).toHaveBeenCalledWith({
      clientId: null,
      site: null,
      operationDate: "2027-04-01",
      purchaseOrder: null,
      paymentDays: 45,
      note: null,
      lines: [],
    });
    expect(t.shown[0]?.name).toBe("facture-brouillon");
  });

  it.each([
    ["an archived client", "c2", "client-fiche"],
    ["an unknown client", "c9", "Ce client est introuvable."],
  ])("opens the card of %s", async (_label, id, expected) => {
    const clients = vi.fn((options?: { archived?: boolean }) =>
      options?.archived ? [{ id: "c2", archived: true }] : [{ id: "c1" }],
    );
    const t = host({ clients });
    await openClientCard(t.h, id);
    if (expected === "client-fiche")
      expect(t.shown).toEqual([view("client-fiche", { client: { id: "c2", archived: true } })]);
    else expect(t.toasts).toEqual([[expected, "info"]]);
  });
});

describe("home card targets", () => {
  const clues = {
    me: owner,
    refused: { labels: ["REJETEE"], firstId: "i1", ids: ["i1"] },
    missingEmail: { count: 2, firstClientId: "c1" },
  };

  const targets: [HomeTarget, ViewRecord][] = [
    [{ screen: "actions" }, view("actions")],
    [{ screen: "taux" }, view("parcours", { me: owner, only: "TAXES" })],
    [{ screen: "signature" }, view("parcours", { me: owner, only: "SIGNATURE" })],
    [{ screen: "demande", id: "r1" }, view("demande", { id: "r1" })],
    [{ screen: "declarations" }, view("declarations", { back: "accueil" })],
    [{ screen: "pointer" }, view("banque-pointer")],
    [{ screen: "chiffres", tab: "declarer" }, view("declarer", {})],
    [{ screen: "chiffres", tab: "seuils" }, view("seuils")],
    [{ screen: "devis-liste" }, view("devis")],
    [{ screen: "mission", id: "m1" }, view("mission", { id: "m1" })],
    [{ screen: "a-effacer" }, view("a-effacer")],
    [{ screen: "factures-refusees" }, view("facture-emise", { invoice: { id: "i1", status: "EMISE" } })],
    [{ screen: "relance-email" }, view("client-fiche", { client: { id: "c1" } })],
    [{ screen: "envoyer-devis", id: "q1" }, view("devis-envoi", { quote: { id: "q1" } })],
    [{ screen: "facturer", quoteId: "q1" }, view("facture-brouillon", { invoice: { id: "i2" } })],
    [{ screen: "prevenir", missionId: "m1" }, view("verifier", { id: "a1" })],
  ];

  it.each(targets.map(([target, expected]) => [target.screen, target, expected] as const))(
    "%s",
    async (_screen, target, expected) => {
      const t = host({
        invoice: (id: string) => ({ id, status: "EMISE" }),
        clients: () => [{ id: "c1" }],
        quote: (id: string) => ({ id }),
        invoiceFromQuote: () => ({ id: "i2" }),
        delayNotice: () => ({ status: "PENDING_APPROVAL", actionId: "a1" }),
      });
      await openHomeTarget(t.h, target, clues);
      expect(t.shown).toEqual([expected]);
    },
  );

  it("several refused invoices open the invoices list", async () => {
    const t = host({});
    await openHomeTarget(
      t.h,
      { screen: "factures-refusees" },
      { ...clues, refused: { ...clues.refused, labels: ["REJETEE", "REFUSEE"] } },
    );
    expect(t.shown).toEqual([view("factures")]);
  });

  it.each<[string, () => unknown, string, boolean]>([
    ["a notice sent today", () => ({ status: "DONE" }), "Message déjà envoyé aujourd'hui.", false],
    ["a notice already scheduled", () => ({ status: "APPROVED" }), "Message déjà programmé.", false],
    [
      "a client without e-mail",
      () => Promise.reject(new ApiError(400, "EMAIL_MANQUANT")),
      "Ajoutez l'adresse email du client pour le prévenir.",
      false,
    ],
    [
      "a closed mission",
      () => Promise.reject(new ApiError(409, "MISSION_CLOSE")),
      "C'est déjà terminé ou annulé.",
      true,
    ],
    ["another day", () => Promise.reject(new ApiError(409, "PAS_AUJOURD_HUI")), "Ce n'est plus le jour prévu.", true],
    ["no answer", offline, "Impossible de joindre Ardoxa. Vérifiez votre connexion internet.", false],
  ])("warning the client: %s", async (_label, delayNotice, text, refreshed) => {
    const t = host({ delayNotice });
    await openHomeTarget(t.h, { screen: "prevenir", missionId: "m1" }, clues);
    expect(t.shown).toEqual([]);
    expect(t.toasts.map(([message]) => message)).toEqual([text]);
    expect(vi.mocked(t.h.refreshHome).mock.calls.length).toBe(refreshed ? 1 : 0);
  });
});
