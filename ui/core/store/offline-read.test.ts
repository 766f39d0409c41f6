// @vitest-environment node
import { describe, expect, it } from "vitest";
import { ApiError } from "../api/api-error";
import { readWithOfflineFallback } from "./offline-read";
import type { PrefetchApi } from "./outbox-api";
import { openHarness } from "./outbox-harness.fake";
import { prefetchOffline } from "./prefetch";

describe("read with offline fallback", () => {
  it("keeps the answer, then gives it from the cache when the service cannot be reached", async () => {
    const h = await openHarness();
    const fresh = await readWithOfflineFallback(h.session, "quotes", async () => ["q-1"], h.clock);
    expect(fresh).toEqual({ value: ["q-1"], fetchedAt: h.clock.now(), fromCache: false });
    const fetchedAt = h.clock.now();
    h.clock.advance(60_000);
    const offline = await readWithOfflineFallback(
      h.session,
      "quotes",
      () => Promise.reject(new ApiError(0, "RESEAU")),
      h.clock,
    );
    expect(offline).toEqual({ value: ["q-1"], fetchedAt, fromCache: true });
  });

  it.each([
    ["a failure other than no answer", new ApiError(500, "ERREUR"), "quotes", true],
    ["no answer and nothing cached", new ApiError(0, "RESEAU"), "clients", true],
    ["no answer without an open session", new ApiError(0, "RESEAU"), "quotes", false],
  ])("raises %s", async (_name, failure, key, withSession) => {
    const h = await openHarness();
    await readWithOfflineFallback(h.session, "quotes", async () => ["q-1"], h.clock);
    if (!withSession) h.session.close();
    await expect(readWithOfflineFallback(h.session, key, () => Promise.reject(failure), h.clock)).rejects.toBe(failure);
  });
});

function prefetchApi(calls: string[], failing: string[] = []): PrefetchApi {
  const answer = (name: string, value: unknown) => {
    calls.push(name);
    return failing.includes(name) ? Promise.reject(new ApiError(500, "ERREUR")) : Promise.resolve(value);
  };
  const missions = Array.from({ length: 35 }, (_, i) => ({ id: `m${i}` }));
  const quotes = Array.from({ length: 25 }, (_, i) => ({ id: `q${i}`, status: i % 5 === 0 ? "SIGNE" : "BROUILLON" }));
  return {
    clients: () => answer("clients", []),
    vatCategories: () => answer("vat", []),
    catalog: () => answer("catalog", []),
    quoteSettings: () => answer("quote-settings", {}),
    missions: (state) => answer(`missions:${state}`, missions),
    mission: (id) => answer(`mission:${id}`, { id }),
    quotes: () => answer("quotes", quotes),
    quote: (id) => answer(`quote:${id}`, { id }),
    fieldMissions: () => answer("field-missions", [{ id: "f1" }, { id: "f2" }]),
    fieldMission: (id) => answer(`field-mission:${id}`, { id }),
  };
}

describe("offline prefetch", () => {
  it("for an owner: lists together, 30 open missions, 20 draft quotes; failures are skipped", async () => {
    const h = await openHarness();
    const calls: string[] = [];
    await prefetchOffline(h.session, prefetchApi(calls, ["catalog", "mission:m3"]), "ADMIN", h.clock);
    expect(calls.slice(0, 4).sort()).toEqual(["catalog", "clients", "quote-settings", "vat"]);
    expect(calls[4]).toBe("missions:OPEN");
    expect(calls.filter((c) => c.startsWith("mission:"))).toHaveLength(30);
    const quoteReads = calls.filter((c) => c.startsWith("quote:"));
    expect(quoteReads).toHaveLength(20);
    expect(quoteReads).not.toContain("quote:q5");
    expect((await h.session.store.cache.get("quote:q1"))?.value).toEqual({ id: "q1" });
    expect(await h.session.store.cache.get("catalog")).toBeUndefined();
    expect(await h.session.store.cache.get("mission:m29")).toBeDefined();
  });

  it("for a field user: the field missions, then each one's details", async () => {
    const h = await openHarness();
    const calls: string[] = [];
    await prefetchOffline(h.session, prefetchApi(calls), "FIELD", h.clock);
    expect(calls).toEqual(["field-missions", "field-mission:f1", "field-mission:f2"]);
    expect((await h.session.store.cache.get("field-mission:f2"))?.value).toEqual({ id: "f2" });
  });
});
