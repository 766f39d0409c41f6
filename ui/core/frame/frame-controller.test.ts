import { afterEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../api";
import { FakeDevice } from "../session/device-access.fake";
import { fieldUser, owner } from "../session/profiles.fixture";
import { type FakeClient, fakeClient } from "./fake-client.fixture";
import { FrameController } from "./frame-controller";
import type { KeyValueStorage } from "./root-settings";
import { view } from "./views";
import type { WindowEvents } from "./window-events";

const NOW = 1_800_000_000_000;

class FakeWindow extends EventTarget implements WindowEvents {
  readonly navigator = { onLine: true };
  readonly document = Object.assign(new EventTarget(), { visibilityState: "visible" });
}

function memoryStorage(): KeyValueStorage & { flushes: number; data: Map<string, string> } {
  const data = new Map<string, string>();
  return {
    data,
    flushes: 0,
    getItem: (k) => data.get(k) ?? null,
    setItem: (k, v) => void data.set(k, v),
    removeItem: (k) => void data.delete(k),
    flush() {
      this.flushes++;
    },
  };
}

interface Setup {
  client: FakeClient;
  device: FakeDevice;
  storage: ReturnType<typeof memoryStorage>;
  win: FakeWindow;
  frame: FrameController;
}

const frames: FrameController[] = [];
afterEach(() => {
  for (const f of frames.splice(0)) f.dispose();
  vi.useRealTimers();
});

function setup(client = fakeClient(), device = new FakeDevice()): Setup {
  const storage = memoryStorage();
  const win = new FakeWindow();
  const frame = new FrameController({ client: client.api, device, storage, win, now: () => NOW });
  frames.push(frame);
  return { client, device, storage, win, frame };
}

const current = (s: Setup) => s.frame.getState().nav.view;
const settle = () => new Promise((r) => setTimeout(r, 0));

describe("start-up and landing", () => {
  it.each([
    ["an owner whose onboarding is complete lands on the home", owner, true, "accueil"],
    ["an owner whose onboarding is not complete lands on the onboarding", owner, false, "parcours"],
    ["a field user lands on the field view", fieldUser, true, "terrain"],
  ])("%s", async (_label, profile, completed, expected) => {
    const s = setup(fakeClient({ me: () => profile, onboarding: () => ({ completed }) }));
    await s.frame.start();
    expect(current(s).name).toBe(expected);
    expect(s.frame.getState().session?.userId).toBe(profile.user.id);
    expect(s.frame.getState().profile).toEqual(profile);
    const landed = current(s);
    if (landed.name === "terrain") expect(landed.params.autoOpen).toBe(true);
  });

  it("without a token shows sign-in", async () => {
    const client = fakeClient();
    client.token = null;
    const s = setup(client);
    await s.frame.start();
    expect(current(s).name).toBe("connexion");
    expect(client.calls).toEqual([]);
  });

  it("gathers the home with an empty value for every domain that fails", async () => {
    const s = setup(
      fakeClient({
        actions: () => ({
          toApprove: [{ status: "PENDING_APPROVAL" }, { status: "DONE" }, { status: "PENDING_APPROVAL" }],
        }),
        aiBudget: () => ({ state: "ALERTE", month: "2027-01" }),
        requestsCount: () => ({ nouvelles: 4 }),
        invoices: () => [
          { id: "i1", state: "A_PAYER", einvoice: { label: "REJETEE" } },
          { id: "i2", state: "ANNULEE_PAR_AVOIR", einvoice: { label: "REFUSEE" } },
          { id: "i3", state: "EN_RETARD", einvoice: { label: "REFUSEE" } },
        ],
        einvoiceStatus: () => ({ state: "ACTIF", toReview: 2 }),
      }),
    );
    await s.frame.start();
    const home = current(s);
    expect(home.name).toBe("accueil");
    if (home.name !== "accueil") return;
    expect(home.params).toMatchObject({
      actionsToApprove: 2,
      budget: { state: "ALERTE" },
      toMatch: 0,
      toReview: 2,
      newRequests: 4,
      refused: { labels: ["REJETEE", "REFUSEE"], firstId: "i1", ids: ["i1", "i3"] },
      missingEmail: null,
      home: null,
      micro: null,
    });
    expect(s.frame.getState()).toMatchObject({ einvoiceConnected: true, lastHomeLoad: NOW });
  });

  it("hides a budget card already dismissed for that month and state", async () => {
    const s = setup(fakeClient({ aiBudget: () => ({ state: "DEPASSE", month: "2027-01" }) }));
    s.storage.setItem("ardoxa.budgetCard.2027-01.DEPASSE", "1");
    await s.frame.start();
    const home = current(s);
    expect(home.name === "accueil" && home.params.budget).toBeNull();
  });
});

describe("offline start and return online", () => {
  function offlineSetup() {
    const device = new FakeDevice();
    device.addScope(owner.user.id, { organizationId: "o1", current: true }).cache.set("me", {
      value: owner,
      fetchedAt: NOW - 2 * 86_400_000,
    });
    const client = fakeClient({
      me: () => {
        throw new ApiError(0, "RESEAU");
      },
    });
    return setup(client, device);
  }

  it("starts an owner on the home in offline mode, then loads it online when the network returns", async () => {
    const s = offlineSetup();
    await s.frame.start();
    expect(current(s)).toEqual(view("accueil", { me: owner, offlineSince: NOW - 2 * 86_400_000 }));
    expect(s.client.calls).toEqual(["me"]);
    s.client.handlers.me = () => owner;
    s.win.dispatchEvent(new Event("online"));
    await settle();
    await settle();
    const home = current(s);
    expect(home.name === "accueil" && home.params.offlineSince).toBeNull();
    expect(s.frame.getState().offlineSince).toBeNull();
  });

  it("checks every 15 s while working from cached data", async () => {
    vi.useFakeTimers();
    const s = offlineSetup();
    await s.frame.start();
    const calls = s.client.calls.length;
    await vi.advanceTimersByTimeAsync(14_999);
    expect(s.client.calls.length).toBe(calls);
    await vi.advanceTimersByTimeAsync(1);
    expect(s.client.calls.length).toBe(calls + 1);
    s.client.handlers.me = () => owner;
    await vi.advanceTimersByTimeAsync(15_000);
    expect(current(s).name).toBe("accueil");
    expect(s.frame.getState().offlineSince).toBeNull();
    // Online again: no further check.
    const after = s.client.calls.length;
    await vi.advanceTimersByTimeAsync(60_000);
    expect(s.client.calls.filter((c) => c === "me").length).toBe(
      s.client.calls.slice(0, after).filter((c) => c === "me").length,
    );
  });

  it("sends a field user to the field view with its list opened", async () => {
    const device = new FakeDevice();
    device.addScope(fieldUser.user.id, { current: true }).cache.set("me", { value: fieldUser, fetchedAt: NOW - 1000 });
    const s = setup(fakeClient({ me: () => Promise.reject(new ApiError(0, "RESEAU")) }), device);
    await s.frame.start();
    expect(current(s)).toEqual(view("terrain", { me: fieldUser, autoOpen: true }));
  });
});

describe("home loading failures and stale guards", () => {
  it("a home load that finishes after the user moved leaves them where they are", async () => {
    const s = setup();
    await s.frame.start();
    let release: () => void = () => undefined;
    s.client.handlers.onboarding = () =>
      new Promise((resolve) => {
        release = () => resolve({ completed: true });
      });
    const loading = s.frame.loadHome();
    await settle();
    s.frame.navigate(view("catalogue"));
    release();
    await loading;
    expect(current(s).name).toBe("catalogue");
  });

  it("no answer during a load that went stale only sets the offline state", async () => {
    const s = setup();
    await s.frame.start();
    let fail: () => void = () => undefined;
    s.client.handlers.me = () =>
      new Promise((_resolve, reject) => {
        fail = () => reject(new ApiError(0, "RESEAU"));
      });
    const loading = s.frame.loadHome();
    s.frame.navigate(view("planning"));
    fail();
    await loading;
    expect(current(s).name).toBe("planning");
    expect(s.frame.getState().offlineSince).toBe(NOW);
  });

  it("another failure shows sign-in, or a toast when the user moved meanwhile", async () => {
    const s = setup(fakeClient({ onboarding: () => Promise.reject(new ApiError(500, "ERREUR")) }));
    await s.frame.start();
    expect(current(s).name).toBe("connexion");
    s.frame.navigate(view("catalogue"));
    const loading = s.frame.loadHome();
    s.frame.navigate(view("planning"));
    await loading;
    expect(current(s).name).toBe("planning");
    expect(s.frame.getState().toast).toMatchObject({ text: "Une erreur est survenue. Réessayez.", tone: "info" });
  });
});

describe("leaving the session", () => {
  it("a 401 on the token in use returns to sign-in, locking the user's scope", async () => {
    const s = setup();
    await s.frame.start();
    const session = s.frame.getState().session;
    s.client.rejectToken("team");
    await expect(s.client.api.team()).rejects.toMatchObject({ status: 401 });
    await settle();
    expect(current(s).name).toBe("connexion");
    expect(s.frame.getState()).toMatchObject({ profile: null, session: null, offlineSince: null });
    expect(s.device.current).toBeNull();
    expect(await s.device.isLocked(owner.user.id)).toBe(true);
    expect(session && (session as { closed?: boolean }).closed).toBe(true);
    expect(s.storage.flushes).toBe(1);
  });

  it("sign-out with unsent work shows the count, Rester goes back, and signing out anyway wipes the scope", async () => {
    const device = new FakeDevice();
    device.addScope(owner.user.id, {
      organizationId: "o1",
      unsentReports: 2,
      drafts: [
        { dirty: true, state: "A_SYNCHRONISER" },
        { dirty: false, state: "SYNCHRONISE" },
        { dirty: false, state: "PAS_ENREGISTRE" },
      ],
    });
    const s = setup(fakeClient(), device);
    await s.frame.start();
    const home = current(s);
    await s.frame.signOut();
    expect(current(s)).toEqual(view("deconnexion", { pending: 4, back: home }));
    await s.frame.signOutNow();
    expect(current(s).name).toBe("connexion");
    expect(s.client.calls).toContain("logout");
    expect(device.scopes.has(owner.user.id)).toBe(false);
    expect(device.current).toBeNull();
    expect(s.storage.flushes).toBe(1);
  });

  it.each<[string, (s: Setup) => Promise<void>, string]>([
    ["signing out wipes", (s) => s.frame.signOutNow(), "wipe"],
    ["a rejected token locks", (s) => s.frame.returnToSignIn(), "lock"],
  ])("%s the scope only once the session's store has let go", async (_case, leave, step) => {
    const s = setup();
    await s.frame.start();
    let release: () => void = () => undefined;
    s.device.closing = new Promise((resolve) => (release = resolve));
    const left = leave(s);
    await settle();
    expect(s.device.log).not.toContain(`${step} ${owner.user.id}`);
    release();
    await left;
    const log = s.device.log;
    expect(log.indexOf(`closed ${owner.user.id}`)).toBeLessThan(log.indexOf(`${step} ${owner.user.id}`));
    expect(current(s).name).toBe("connexion");
  });

  it("signs out at once with nothing unsent, even when logout fails", async () => {
    const s = setup(fakeClient({ logout: () => Promise.reject(new ApiError(0, "RESEAU")) }));
    await s.frame.start();
    await s.frame.signOut();
    expect(current(s).name).toBe("connexion");
    expect(s.device.scopes.has(owner.user.id)).toBe(false);
    expect(s.client.token).toBeNull();
  });
});

describe("refreshes", () => {
  it("refreshes a home whose next boundary is 30 s away after 60 s, then again, and when the window shows", async () => {
    vi.useFakeTimers();
    const serverNow = new Date(NOW).toISOString();
    const s = setup(fakeClient({ home: () => ({ serverNow, nextBoundary: new Date(NOW + 30_000).toISOString() }) }));
    await s.frame.start();
    const homeCalls = () => s.client.calls.filter((c) => c === "home").length;
    expect(homeCalls()).toBe(1);
    await vi.advanceTimersByTimeAsync(59_999);
    expect(homeCalls()).toBe(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(homeCalls()).toBe(2);
    // The delay is set again after the refresh.
    await vi.advanceTimersByTimeAsync(60_000);
    expect(homeCalls()).toBe(3);
    s.win.document.dispatchEvent(new Event("visibilitychange"));
    await vi.advanceTimersByTimeAsync(0);
    expect(homeCalls()).toBe(4);
    // No refresh once the home is left.
    s.frame.navigate(view("catalogue"));
    await vi.advanceTimersByTimeAsync(600_000);
    expect(homeCalls()).toBe(4);
  });

  it("patches the online home with what answered, without navigating", async () => {
    const s = setup();
    await s.frame.start();
    const counter = s.frame.getState().nav.counter;
    s.client.handlers.home = () => ({ missionsToday: 3 });
    s.client.handlers.requestsCount = () => ({ nouvelles: 1 });
    await s.frame.refreshHome();
    const home = current(s);
    expect(home.name === "accueil" && home.params).toMatchObject({
      home: { missionsToday: 3 },
      newRequests: 1,
      actionsToApprove: 0,
    });
    expect(s.frame.getState().nav.counter).toBe(counter);
  });

  it("reads an empty requests answer as no new requests and still patches the home", async () => {
    const s = setup();
    await s.frame.start();
    s.client.handlers.home = () => ({ missionsToday: 2 });
    s.client.handlers.requestsCount = () => null;
    await s.frame.refreshHome();
    const home = current(s);
    expect(home.name === "accueil" && home.params).toMatchObject({ home: { missionsToday: 2 }, newRequests: 0 });
  });

  it.each<[string, string[], boolean, string[][]]>([
    [
      "45 subjects go 20 at a time",
      Array.from({ length: 45 }, (_, i) => `action:${i}`),
      false,
      [
        Array.from({ length: 20 }, (_, i) => `action:${i}`),
        Array.from({ length: 20 }, (_, i) => `action:${i + 20}`),
        Array.from({ length: 5 }, (_, i) => `action:${i + 40}`),
      ],
    ],
    ["a card without subjects hides its family", [], false, [["DEVIS"]]],
    ["a failure shows a toast, and the home is read again all the same", ["devis:q1"], true, [["devis:q1"]]],
  ])("hiding a home card: %s", async (_label, subjects, fails, sent) => {
    const bodies: { family: string; subjects: string[] }[] = [];
    const s = setup(
      fakeClient({
        hideHome: (body) => {
          bodies.push(body as { family: string; subjects: string[] });
          if (fails) throw new ApiError(0, "RESEAU");
        },
      }),
    );
    await s.frame.start();
    const homeCalls = s.client.calls.filter((c) => c === "home").length;
    await s.frame.hideHomeCard({ family: "DEVIS", subjects });
    expect(bodies).toEqual(sent.map((chunk) => ({ family: "DEVIS", subjects: chunk })));
    expect(s.client.calls.filter((c) => c === "home").length).toBe(homeCalls + 1);
    expect(s.frame.getState().toast?.text ?? null).toBe(
      fails ? "Impossible de joindre Ardoxa. Vérifiez votre connexion internet." : null,
    );
  });

  it("dismissing the budget card remembers it for that month and state and removes it", async () => {
    const s = setup(fakeClient({ aiBudget: () => ({ state: "ALERTE", month: "2027-01" }) }));
    await s.frame.start();
    const counter = s.frame.getState().nav.counter;
    s.frame.dismissBudgetCard({ state: "ALERTE", month: "2027-01" });
    expect(s.storage.getItem("ardoxa.budgetCard.2027-01.ALERTE")).toBe("1");
    const home = current(s);
    expect(home.name === "accueil" && home.params.budget).toBeNull();
    expect(s.frame.getState().nav.counter).toBe(counter);
  });

  it("reads the company data again when an owner leaves the company settings", async () => {
    const s = setup(fakeClient({ einvoiceStatus: () => ({ state: "A_RECONNECTER" }) }));
    await s.frame.start();
    s.frame.navigate(view("reglages-devis"));
    s.client.calls.length = 0;
    s.frame.navigate(view("planning-reglages"));
    expect(s.client.calls).toEqual([]);
    s.frame.navigate(view("devis"));
    await settle();
    expect(s.client.calls.sort()).toEqual(["einvoiceStatus", "me", "onboarding"]);
    expect(s.frame.getState().einvoiceConnected).toBe(true);
  });
});
