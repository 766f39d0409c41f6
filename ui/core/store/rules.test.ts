import { describe, expect, it } from "vitest";
import { backoffDelay } from "./backoff";
import { chooseClockOffset } from "./clock-offset";
import { conflictCopy, draftKeptAsNew, editedDraft, syncedDraft } from "./draft-rules";
import { waitingDraft, waitingReport } from "./outbox-harness.fake";
import { draftsToSend, nextRunDelay, reportsToSend } from "./pass-plan";
import { isScopeExpired, organisationChanged } from "./scopes";
import { classifyStatus, failureOutcome } from "./send-failure";

const DAY = 86_400_000;

describe("back-off and classification", () => {
  it.each([
    [1, 30_000],
    [2, 60_000],
    [3, 120_000],
    [4, 240_000],
    [5, 300_000],
    [19, 300_000],
  ])("waits %i failures → %i ms", (failures, wait) => {
    expect(backoffDelay(failures)).toBe(wait);
  });

  it.each<[number, string]>([
    [401, "session"],
    [429, "pause"],
    ...[400, 403, 404, 409, 410, 413, 415, 422].map((s): [number, string] => [s, "definitive"]),
    ...[0, 408, 500, 502, 503, 504, 418].map((s): [number, string] => [s, "retry"]),
  ])("status %i is %s", (status, expected) => {
    expect(classifyStatus(status)).toBe(expected);
  });

  it("counts attempts, gives up at the 20th, pauses 429 for retry-after or 60 s", () => {
    const now = 1000;
    expect(failureOutcome(0, { status: 503, code: "ERREUR" }, now)).toMatchObject({
      givenUp: false,
      changes: { attempts: 1, nextTryAt: now + 30_000, problem: "ERREUR" },
    });
    expect(failureOutcome(19, { status: 0, code: "RESEAU" }, now)).toMatchObject({
      givenUp: true,
      changes: { attempts: 20, problem: "TOUJOURS_PAS_PARTI" },
    });
    expect(failureOutcome(3, { status: 409, code: "CONFLIT" }, now)).toMatchObject({
      givenUp: true,
      endsPass: false,
      changes: { problem: "CONFLIT" },
    });
    expect(failureOutcome(3, { status: 429, code: "X", retryAfterMs: 120_000 }, now)).toMatchObject({
      endsPass: true,
      pausedUntil: now + 120_000,
      changes: {},
    });
    expect(failureOutcome(3, { status: 429, code: "X" }, now).pausedUntil).toBe(now + 60_000);
    expect(failureOutcome(3, { status: 401, code: "X" }, now)).toMatchObject({ endsPass: true, changes: {} });
  });
});

describe("pass plan", () => {
  const now = 10_000;

  it("picks the due waiting items; resume ignores waits", () => {
    const entries = [
      waitingReport("a", 1),
      waitingReport("b", 2, { nextTryAt: now + 1 }),
      waitingReport("c", 3, { state: "ENVOI" }),
      waitingReport("d", 4, { nextTryAt: now }),
    ];
    expect(reportsToSend(entries, now, false).map((e) => e.id)).toEqual(["a", "d"]);
    expect(reportsToSend(entries, now, true).map((e) => e.id)).toEqual(["a", "b", "d"]);
    const drafts = [
      waitingDraft("z", 5),
      waitingDraft("y", 5),
      waitingDraft("x", 9, { dirty: false }),
      waitingDraft("w", 1, { state: "PAS_ENREGISTRE" }),
      waitingDraft("v", 2),
    ];
    expect(draftsToSend(drafts, now, false).map((d) => d.localDraftId)).toEqual(["v", "y", "z"]);
  });

  it.each([
    { name: "nothing waiting", waits: [], paused: 0, expected: null },
    { name: "an item due now", waits: [0], paused: 0, expected: 30_000 },
    { name: "the earliest wait", waits: [now + 240_000, now + 60_000], paused: 0, expected: 60_000 },
    { name: "the pause's end when later", waits: [0], paused: now + 120_000, expected: 120_000 },
  ])("next run: $name", ({ waits, paused, expected }) => {
    const entries = waits.map((w, i) => waitingReport(`r${i}`, i, { nextTryAt: w }));
    const unrelated = [waitingReport("sent", 0, { state: "ENVOYE" }), waitingReport("p", 0, { state: "PROGRAMME" })];
    expect(nextRunDelay([...entries, ...unrelated], [], paused, now)).toBe(expected);
  });
});

describe("scope rules", () => {
  const now = 100 * DAY;
  it.each([
    [null, false],
    [now - 6 * DAY, false],
    [now - 7 * DAY, false],
    [now - 7 * DAY - 1, true],
    [now - 8 * DAY, true],
  ])("locked at %s: expired %s", (lockedAt, expired) => {
    expect(isScopeExpired({ lockedAt }, now)).toBe(expired);
  });

  it.each([
    [undefined, "o1", false],
    ["o1", "o1", false],
    ["o1", "o2", true],
    [null, "o2", false],
    ["o1", null, false],
  ])("stored organisation %s, new %s: wipe %s", (stored, given, wipe) => {
    const scope =
      stored === undefined ? undefined : { userId: "u", organizationId: stored, lastOpenedAt: 0, lockedAt: null };
    expect(organisationChanged(scope, given)).toBe(wipe);
  });
});

describe("clock offset", () => {
  it.each([
    [5000, undefined, 5000, true],
    [5000, 5000, 5000, false],
    [5000, 7000, 5000, true],
    [undefined, 7000, 7000, false],
    [undefined, undefined, 0, false],
  ])("client %s, stored %s → %s (store %s)", (client, stored, offset, store) => {
    expect(chooseClockOffset(client, stored)).toEqual({ offset, store });
  });
});

describe("draft changes", () => {
  const edit = { localDraftId: "d", quoteId: "q-given", baseEditedAt: "B-given", input: waitingDraft("x", 0).input };

  it.each([
    { name: "a new draft", stored: undefined, quoteId: "q-given", baseEditedAt: "B-given", editedAtLocal: 50 },
    {
      name: "a draft that knows neither takes both",
      stored: { quoteId: null, baseEditedAt: null },
      quoteId: "q-given",
      baseEditedAt: "B-given",
      editedAtLocal: 101,
    },
    {
      name: "a draft that knows its quote keeps its own",
      stored: { quoteId: "q-own", baseEditedAt: "B-own" },
      quoteId: "q-own",
      baseEditedAt: "B-own",
      editedAtLocal: 101,
    },
  ])("an edit of $name: quote and base", ({ stored, quoteId, baseEditedAt, editedAtLocal }) => {
    const before = stored && waitingDraft("d", 100, { ...stored, attempts: 4, nextTryAt: 9 });
    expect(editedDraft(before, { ...edit, now: 50 })).toMatchObject({
      quoteId,
      baseEditedAt,
      editedAtLocal,
      state: "A_SYNCHRONISER",
      attempts: 0,
      nextTryAt: 0,
    });
  });

  it.each([
    {
      name: "abandoned stays given up",
      stored: { state: "PAS_ENREGISTRE", problem: "BROUILLON_ABANDONNE" },
      state: "PAS_ENREGISTRE",
      problem: "BROUILLON_ABANDONNE",
    },
    {
      name: "other given up is sent again",
      stored: { state: "PAS_ENREGISTRE", problem: "CLIENT_INTROUVABLE" },
      state: "A_SYNCHRONISER",
      problem: null,
    },
    {
      name: "a copy keeps its problem",
      stored: { copyOf: "q", problem: "VERSION_PLUS_RECENTE" },
      state: "A_SYNCHRONISER",
      problem: "VERSION_PLUS_RECENTE",
    },
    {
      name: "synchronised becomes dirty",
      stored: { state: "SYNCHRONISE", dirty: false },
      state: "A_SYNCHRONISER",
      problem: null,
    },
  ] as const)("edit: $name", ({ stored, state, problem }) => {
    const next = editedDraft(waitingDraft("d", 1, stored), { ...edit, now: 2 });
    expect(next).toMatchObject({ state, problem, dirty: true });
  });

  it("after a sync, after a conflict, kept as new", () => {
    const stored = waitingDraft("d", 7, { quoteId: "q-1", attempts: 2, problem: "RESEAU" });
    expect(syncedDraft(stored, { id: "q-1", editedAt: "E" }, 7)).toMatchObject({
      state: "SYNCHRONISE",
      dirty: false,
      baseEditedAt: "E",
      attempts: 0,
      problem: null,
    });
    expect(syncedDraft(stored, { id: "q-1", editedAt: "E" }, 6)).toMatchObject({
      state: "A_SYNCHRONISER",
      dirty: true,
    });
    expect(conflictCopy(stored, "PAS_UN_BROUILLON", "n")).toMatchObject({
      localDraftId: "n",
      quoteId: null,
      baseEditedAt: null,
      copyOf: "q-1",
      problem: "PAS_UN_BROUILLON",
      attempts: 0,
      input: stored.input,
    });
    expect(draftKeptAsNew({ ...stored, copyOf: "q-0" }, "n", 3)).toMatchObject({
      localDraftId: "n",
      quoteId: null,
      copyOf: null,
      problem: null,
      editedAtLocal: 8,
      state: "A_SYNCHRONISER",
    });
  });
});
