// @vitest-environment node
// Many reports and drafts, a service answering at random (no answer, lost
// answers, 500, 429, 401, 409, success) over many passes, and a user editing
// between passes and during requests: afterwards nothing is lost or duplicated.
import { describe, expect, it } from "vitest";
import { ApiError } from "../api/api-error";
import { saveLocalEdit } from "./draft-operations";
import { input, openHarness, waitingReport } from "./outbox-harness.fake";
import type { Behaviour, Call } from "./outbox-service.fake";
import { retryReport } from "./report-operations";

/** A small seeded generator (mulberry32), so a failing seed replays exactly. */
function seeded(seed: number) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return {
    chance: (p: number) => next() < p,
    int: (below: number) => Math.floor(next() * below),
    pick: <T>(list: readonly T[]): T => list[Math.floor(next() * list.length)] as T,
  };
}

type Random = ReturnType<typeof seeded>;

function randomBehaviour(random: Random, call: Call): Behaviour {
  const roll = random.int(100);
  if (roll < 45) return "ok";
  if (roll < 55) return new ApiError(0, "RESEAU");
  if (roll < 63) return "lost-answer";
  if (roll < 73) return new ApiError(500, "ERREUR");
  if (roll < 78) return new ApiError(429, "TROP_D_ENVOIS", random.chance(0.5) ? 1000 * random.int(200) : undefined);
  if (roll < 82) return new ApiError(401, "NON_CONNECTE");
  if (roll < 90) {
    if (call.operation === "sendReport") return new ApiError(409, "CONFLIT");
    return new ApiError(409, random.pick(["VERSION_PLUS_RECENTE", "PAS_UN_BROUILLON", "STATUT_INCOMPATIBLE"]));
  }
  if (roll < 94) return new ApiError(400, "CLIENT_INTROUVABLE");
  return "ok";
}

async function scenario(seed: number, backing: "idb" | "memory") {
  const random = seeded(seed);
  const h = await openHarness({ backing });
  const { session, service, clock } = h;
  service.behaviour = (call) => randomBehaviour(random, call);
  const captured = new Map<string, string>();
  /** The content of each local edit that no later edit replaced: it must survive somewhere. */
  const live = new Set<string>();
  let edits = 0;
  let reports = 0;

  const addReport = async () => {
    const id = `r-${String(++reports).padStart(3, "0")}`;
    const content = `report ${id} of seed ${seed}`;
    captured.set(id, content);
    await session.store.outbox.put({
      ...waitingReport(id, clock.now()),
      blob: new Blob([content], { type: "audio/webm" }),
    });
  };
  const edit = async (localDraftId?: string) => {
    const drafts = await session.store.drafts.list();
    const target =
      localDraftId ?? (drafts.length > 0 && random.chance(0.8) ? random.pick(drafts).localDraftId : undefined);
    const stored = drafts.find((d) => d.localDraftId === target) ?? (await session.store.drafts.get(target ?? ""));
    if (!stored && drafts.filter((d) => d.state !== "SYNCHRONISE").length >= 45) return;
    const note = `edit ${++edits}`;
    await saveLocalEdit(session, {
      localDraftId: stored?.localDraftId ?? `d-${String(edits).padStart(3, "0")}`,
      quoteId: null,
      baseEditedAt: null,
      input: input(note),
      now: clock.now(),
    });
    if (stored?.input.note) live.delete(stored.input.note);
    live.add(note);
  };

  for (let i = 0; i < 30; i++) await addReport();
  for (let i = 0; i < 15; i++) await edit(`d-new-${i}`);

  for (let pass = 0; pass < 60; pass++) {
    clock.advance(random.int(400_000));
    for (let i = random.int(3); i > 0; i--) await edit();
    if (random.chance(0.2) && (await session.store.outbox.countUnsent()) < 95) await addReport();
    const quoteIds = [...service.quotes.keys()];
    if (quoteIds.length > 0 && random.chance(0.15)) service.editElsewhere(random.pick(quoteIds));
    if (quoteIds.length > 0 && random.chance(0.1)) service.sign(random.pick(quoteIds));
    for (const entry of await session.store.outbox.list()) {
      if (random.chance(0.3)) await retryReport(session, entry.id);
    }

    const editInFlight = random.chance(0.3);
    const held = editInFlight ? service.holdNext("syncQuote") : undefined;
    // A resume starts a pass that ignores waits; run then shares it.
    if (random.chance(0.3)) session.engine.resume();
    const run = session.engine.run();
    if (held) {
      const reached = await Promise.race([held.reached.then(() => true), run.then(() => false)]);
      if (reached) await edit(service.calls.at(-1)?.id);
      held.release();
      service.dropHolds();
    }
    await run;
  }

  // The network comes back for good: everything waiting leaves.
  service.behaviour = () => "ok";
  for (let round = 0; round < 5; round++) {
    clock.advance(400_000);
    session.engine.resume();
    await session.engine.run();
  }
  return { h, captured, live };
}

describe("outbox under a failing service", () => {
  it.each([
    [11, "idb"],
    [2024, "idb"],
    [5, "idb"],
    [7, "memory"],
    [99, "memory"],
    [31337, "memory"],
    [424242, "memory"],
    [8, "memory"],
  ] as const)("seed %i over the %s store: nothing lost, nothing sent twice", async (seed, backing) => {
    const { h, captured, live } = await scenario(seed, backing);
    const { session, service } = h;

    // Reports: accepted once under their own id, or given up with their content and a problem.
    const entries = await session.store.outbox.list();
    expect(entries.map((e) => e.id).sort()).toEqual([...captured.keys()].sort());
    for (const entry of entries) {
      const content = captured.get(entry.id);
      if (entry.state === "ENVOYE") {
        expect(entry.blob).toBeNull();
        expect(service.reports.get(entry.id)).toMatchObject({ content, stored: 1 });
      } else {
        expect(entry.state).toBe("PAS_ENVOYE");
        expect(entry.problem).toBeTruthy();
        expect(await entry.blob?.text()).toBe(content);
      }
    }
    expect([...service.reports.keys()].every((id) => captured.has(id))).toBe(true);
    expect(entries.some((e) => e.state === "ENVOYE")).toBe(true);

    // Drafts: every edit is on the service or in a local draft (possibly a copy).
    const drafts = await session.store.drafts.list();
    const quotes = [...service.quotes.values()];
    const kept = new Set([...drafts, ...quotes].map((d) => d.input.note));
    for (const note of live) expect(kept, note).toContain(note);
    for (const draft of drafts) {
      expect(["SYNCHRONISE", "PAS_ENREGISTRE"]).toContain(draft.state);
      if (draft.state === "SYNCHRONISE") {
        expect(draft.dirty).toBe(false);
        expect(service.quotes.get(draft.quoteId ?? "")?.input).toEqual(draft.input);
      }
    }
    const quoteIds = drafts.map((d) => d.quoteId).filter((id) => id !== null);
    expect(new Set(quoteIds).size).toBe(quoteIds.length);
    expect(new Set(quotes.map((q) => q.localDraftId)).size).toBe(quotes.length);
  });
});
