import { describe, expect, it } from "vitest";
import { ApiError, type Profile } from "../api";
import { FakeDevice } from "./device-access.fake";
import { fieldUser, owner } from "./profiles.fixture";
import { decideStartup } from "./startup-decision";

const NOW = 1_800_000_000_000;
const hooks = { onSessionLost: () => undefined };
const DAY = 86_400_000;

function client(hasSession: boolean, me: () => Promise<Profile>) {
  return { hasSession, me };
}
const answers = (profile: Profile) => () => Promise.resolve(profile);
const fails = (status: number) => () => Promise.reject(new ApiError(status, status === 0 ? "RESEAU" : "ERREUR"));

describe("start-up decision", () => {
  it("without a token shows sign-in, locking and forgetting the remembered user", async () => {
    const device = new FakeDevice();
    device.addScope("u1", { organizationId: "o1", current: true });
    const outcome = await decideStartup(client(false, answers(owner)), device, hooks, () => NOW);
    expect(outcome).toEqual({ kind: "CONNEXION", reason: "SANS_SESSION" });
    expect(device.current).toBeNull();
    expect(await device.isLocked("u1")).toBe(true);
    expect(device.log[0]).toBe("purge");
  });

  it("a token the service rejects locks the remembered user: SESSION_EXPIREE", async () => {
    const device = new FakeDevice();
    device.addScope("u1", { current: true });
    const outcome = await decideStartup(client(true, fails(401)), device, hooks, () => NOW);
    expect(outcome).toEqual({ kind: "CONNEXION", reason: "SESSION_EXPIREE" });
    expect(device.log).toEqual(["purge", "lock u1", "forget current"]);
  });

  it("an unreachable service and no known user: HORS_LIGNE_INCONNU", async () => {
    const outcome = await decideStartup(client(true, fails(0)), new FakeDevice(), hooks, () => NOW);
    expect(outcome).toEqual({ kind: "CONNEXION", reason: "HORS_LIGNE_INCONNU" });
  });

  it("an unreachable service with a known user starts offline on the cached profile", async () => {
    const device = new FakeDevice();
    device
      .addScope("u1", { organizationId: "o1", current: true })
      .cache.set("me", { value: owner, fetchedAt: NOW - 2 * DAY });
    const outcome = await decideStartup(client(true, fails(503)), device, hooks, () => NOW);
    expect(outcome).toMatchObject({ kind: "HORS_LIGNE", me: owner, fetchedAt: NOW - 2 * DAY });
    expect(outcome.kind === "HORS_LIGNE" && outcome.session.userId).toBe("u1");
  });

  it("offline with no cached profile still gives the session, with no profile", async () => {
    const device = new FakeDevice();
    device.addScope("u1", { current: true });
    expect(await decideStartup(client(true, fails(0)), device, hooks, () => NOW)).toMatchObject({
      kind: "HORS_LIGNE",
      me: null,
      fetchedAt: null,
    });
  });

  it("offline on a locked scope means the session had expired", async () => {
    const device = new FakeDevice();
    device.addScope("u1", { current: true, lockedAt: NOW - DAY });
    expect(await decideStartup(client(true, fails(0)), device, hooks, () => NOW)).toEqual({
      kind: "CONNEXION",
      reason: "SESSION_EXPIREE",
    });
  });

  it("online opens the session for the profile, unlocking the same user's scope and caching the profile", async () => {
    const device = new FakeDevice();
    const scope = device.addScope("u1", { organizationId: "o1", lockedAt: NOW - DAY, unsentReports: 2 });
    const outcome = await decideStartup(client(true, answers(owner)), device, hooks, () => NOW);
    expect(outcome).toMatchObject({ kind: "EN_LIGNE", me: owner });
    expect(device.current).toEqual({ userId: "u1", organizationId: "o1" });
    expect(scope.lockedAt).toBeNull();
    expect(scope.unsentReports).toBe(2);
    expect(scope.cache.get("me")).toEqual({ value: owner, fetchedAt: NOW });
  });

  it("purges scopes locked for more than 7 days, keeping younger ones", async () => {
    const device = new FakeDevice();
    device.addScope("old", { lockedAt: NOW - 8 * DAY });
    device.addScope("young", { lockedAt: NOW - 6 * DAY });
    await decideStartup(client(false, answers(owner)), device, hooks, () => NOW);
    expect([...device.scopes.keys()]).toEqual(["young"]);
  });

  it("a field user's scope has no organisation", async () => {
    const device = new FakeDevice();
    await decideStartup(client(true, answers(fieldUser)), device, hooks, () => NOW);
    expect(device.current).toEqual({ userId: "f1", organizationId: null });
  });

  it("any unexpected failure counts as SANS_SESSION", async () => {
    const device = new FakeDevice();
    device.failOpen = new Error("base cassée");
    expect(await decideStartup(client(true, answers(owner)), device, hooks, () => NOW)).toEqual({
      kind: "CONNEXION",
      reason: "SANS_SESSION",
    });
  });
});
