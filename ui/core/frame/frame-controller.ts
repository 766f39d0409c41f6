// The frame's state and its rules, apart from React: start-up, navigation
// with its return targets and stale guards, toasts, the refresh counter,
// loading and refreshing the home, starting offline, the return to sign-in
// and sign-out. The Frame component renders what this holds.

import { instantCalendarDate } from "../../rules/dates/instant-texts";
import { type ApiClient, ApiError, errorMessage } from "../api";
import type { DeviceAccess, DeviceSession, SessionHooks } from "../session/device-access";
import { openSessionForProfile, PROFILE_CACHE_KEY } from "../session/device-session-opening";
import type { Profile } from "../session/profile";
import { decideStartup } from "../session/startup-decision";
import { countUnsentWork } from "../session/unsent-work";
import { einvoicingConnected, leavesCompanySettings } from "./company-refresh";
import { type FrameState, homeShownOffline, initialFrameState, navigationOffline } from "./frame-state";
import { type HiddenCard, hideHomeBodies } from "./home-cards";
import { actionsWaiting, budgetCardKey, gatherHomeData, newRequestsCount } from "./home-data";
import { HomeRefreshTimer } from "./home-refresh-timer";
import { type HomeTarget, type HomeTargetClues, type HomeTargetHost, openHomeTarget } from "./home-targets";
import { microSettings } from "./micro-settings";
import {
  navigate as applyNavigation,
  patchCurrent,
  withContextReturn,
  withoutReturns,
  withSettingsReturn,
} from "./navigation";
import { OnlineMonitor } from "./online-monitor";
import {
  type NewQuoteOptions,
  newInvoice,
  newQuote,
  openClientCard,
  openInvoice,
  openMissionDraft,
  openQuote,
} from "./openings";
import type { KeyValueStorage } from "./root-settings";
import { type StaleGuard, takeGuard } from "./stale-guard";
import { createToasts, type Toasts, type ToastTone } from "./toasts";
import { type BackTarget, type HomeParams, type ViewName, type ViewRecord, view } from "./views";
import type { WindowEvents } from "./window-events";

export interface FrameControllerDeps {
  readonly client: ApiClient;
  readonly device: DeviceAccess;
  readonly storage: KeyValueStorage;
  /** The page's window: online, offline and visibility events. */
  readonly win?: WindowEvents;
  readonly now?: () => number;
}

type Listener = () => void;

function timeZoneOf(profile: Profile | null): string | null {
  return profile?.organization.timeZone ?? null;
}

export class FrameController {
  readonly client: ApiClient;
  readonly device: DeviceAccess;
  readonly storage: KeyValueStorage;
  readonly now: () => number;
  #state: FrameState;
  readonly #listeners = new Set<Listener>();
  readonly #toasts: Toasts;
  readonly #monitor: OnlineMonitor;
  readonly #homeRefresh: HomeRefreshTimer;
  readonly #stopListening: () => void;
  #started = false;
  #disposed = false;
  /** Given to every device session the frame opens. */
  readonly #sessionHooks: SessionHooks = {
    onSessionLost: () => void this.returnToSignIn(),
    onProfile: (me) => {
      if (me.user.id === this.#state.profile?.user.id)
        this.#update({ profile: me, tradePack: me.organization.tradePack });
    },
  };
  #signingOut = false;
  /** What the openings shared by several views use of the frame. */
  readonly #openings: HomeTargetHost;

  constructor(deps: FrameControllerDeps) {
    this.client = deps.client;
    this.device = deps.device;
    this.storage = deps.storage;
    this.now = deps.now ?? Date.now;
    const win = deps.win ?? (typeof window === "undefined" ? undefined : window);
    this.#state = initialFrameState(win?.navigator?.onLine !== false);
    this.#toasts = createToasts((toast) => this.#update({ toast }));
    this.#monitor = new OnlineMonitor(this, win);
    this.#homeRefresh = new HomeRefreshTimer(this, win);
    this.#openings = {
      client: this.client,
      session: () => this.#state.session,
      guard: () => this.guard(),
      toast: (text, tone) => this.toast(text, tone),
      now: () => this.now(),
      timeZone: () => timeZoneOf(this.#state.profile),
      navigate: (target) => this.navigate(target),
      refreshHome: () => this.refreshHome(),
    };
    this.#stopListening = this.client.onUnauthorized(() => {
      if (!this.#signingOut) void this.returnToSignIn();
    });
  }

  // --- state for React ---------------------------------------------------

  readonly getState = (): FrameState => this.#state;

  readonly subscribe = (listener: Listener): (() => void) => {
    this.#listeners.add(listener);
    return () => this.#listeners.delete(listener);
  };

  #update(change: Partial<FrameState>): void {
    if (this.#disposed) return;
    this.#state = { ...this.#state, ...change };
    for (const listener of [...this.#listeners]) listener();
    this.#monitor.sync();
    this.#homeRefresh.sync();
  }

  /** For the timers and monitors of the frame only. */
  patchState(change: Partial<FrameState>): void {
    this.#update(change);
  }

  get disposed(): boolean {
    return this.#disposed;
  }

  // --- navigation --------------------------------------------------------

  readonly navigate = (target: ViewRecord): void => {
    this.#navigateWith(target, {});
  };

  /** Navigates and applies other changes of the state at once. */
  #navigateWith(target: ViewRecord, changes: Partial<FrameState>): void {
    const from = this.#state.nav.view;
    this.#update({ ...changes, nav: applyNavigation(this.#state.nav, target) });
    const to = this.#state.nav.view;
    if (leavesCompanySettings(from.name, to.name)) void this.refreshCompanyData();
  }

  /** Follows a "Retour": a view name (the home when it is "accueil") or a view record. */
  readonly goBack = (target: BackTarget): void => {
    if (typeof target !== "string") {
      if (target.name === "accueil") void this.loadHome();
      else this.navigate(target);
      return;
    }
    if (target === "accueil") void this.loadHome();
    else this.navigate({ name: target, params: {} } as ViewRecord);
  };

  readonly guard = (): StaleGuard => takeGuard(() => this.#state.nav.counter, this.navigate);

  /** Runs an opening (which navigates), then makes the opened item's list come back to `context`. */
  readonly openInContext = async (context: ViewRecord, opening: () => void | Promise<void>): Promise<void> => {
    await opening();
    this.#update({ nav: withContextReturn(this.#state.nav, context) });
  };

  /** A settings-menu entry: reaching one of `names` lands back on the menu. */
  readonly setSettingsReturn = (names: readonly ViewName[]): void => {
    this.#update({ nav: withSettingsReturn(this.#state.nav, names) });
  };

  /** Sidebar and palette entries clear both return targets before navigating. */
  readonly clearReturns = (): void => {
    this.#update({ nav: withoutReturns(this.#state.nav) });
  };

  /** A background completion updating the view in place; not a navigation. */
  readonly patchView = (patch: (current: ViewRecord) => ViewRecord | null): void => {
    const nav = patchCurrent(this.#state.nav, patch);
    if (nav !== this.#state.nav) this.#update({ nav });
  };

  // --- toasts, refresh counter, dialogs ----------------------------------

  readonly toast = (text: string, tone: ToastTone = "ok"): void => {
    if (!this.#disposed) this.#toasts.show(text, tone);
  };

  /** Shows a failure that the view does not handle itself. */
  readonly toastFailure = (failure: unknown): void => {
    this.toast(errorMessage(failure, "general"), "info");
  };

  readonly bumpRefresh = (): void => {
    this.#update({ refreshKey: this.#state.refreshKey + 1 });
  };

  readonly openFeedback = (): void => {
    this.#update({ feedbackOpen: true, paletteOpen: false });
  };

  readonly closeFeedback = (): void => {
    this.#update({ feedbackOpen: false });
  };

  readonly setPaletteOpen = (open: boolean): void => {
    if (open && this.#state.feedbackOpen) return;
    this.#update({ paletteOpen: open });
  };

  // --- start-up ----------------------------------------------------------

  async start(): Promise<void> {
    if (this.#started) return;
    this.#started = true;
    this.#monitor.start();
    this.#homeRefresh.start();
    const outcome = await decideStartup(this.client, this.device, this.#sessionHooks, this.now);
    if (this.#disposed) {
      if (outcome.kind !== "CONNEXION") void outcome.session.close();
      return;
    }
    switch (outcome.kind) {
      case "CONNEXION":
        this.navigate(view("connexion"));
        return;
      case "HORS_LIGNE":
        this.#update({ session: outcome.session });
        if (outcome.me) this.startOffline(outcome.me, outcome.fetchedAt);
        else this.navigate(view("connexion"));
        return;
      case "EN_LIGNE":
        this.#update({ session: outcome.session, profile: outcome.me, tradePack: outcome.me.organization.tradePack });
        await this.loadHome();
    }
  }

  /** Offline start on a cached profile; with `stay` only the state is set. */
  startOffline(profile: Profile, fetchedAt: number | null, stay = false): void {
    const offlineSince = fetchedAt ?? this.now();
    const changes = { profile, tradePack: profile.organization.tradePack ?? null, offlineSince };
    if (stay) this.#update(changes);
    else if (profile.role !== "ADMIN") this.#navigateWith(view("terrain", { me: profile, autoOpen: true }), changes);
    else this.#navigateWith(view("accueil", { me: profile, offlineSince }), changes);
  }

  // --- the home ----------------------------------------------------------

  /** The device session of this user, opening it (and closing another user's) when needed. */
  async ensureSession(profile: Profile): Promise<DeviceSession> {
    const open = this.#state.session;
    if (open && open.userId === profile.user.id) return open;
    if (open) {
      this.#update({ session: null });
      void open.close();
    }
    const session = await openSessionForProfile(this.device, profile, this.now(), this.#sessionHooks);
    if (this.#disposed) {
      void session.close();
      throw new Error("frame closed");
    }
    this.#update({ session });
    return session;
  }

  readonly loadHome = async (): Promise<void> => {
    const guard = this.guard();
    const client = this.client;
    try {
      let me = await client.me();
      this.#update({ profile: me, tradePack: me.organization.tradePack, offlineSince: null });
      const session = await this.ensureSession(me);
      this.device.prefetch(session, me);
      if (me.role !== "ADMIN") {
        guard.go(view("terrain", { me, autoOpen: true }));
        return;
      }
      const onboarding = await client.onboarding();
      this.#update({ micro: microSettings(onboarding) });
      if (onboarding.completed === false) {
        guard.go(view("parcours", { me }));
        return;
      }
      const today = instantCalendarDate(new Date(this.now()), timeZoneOf(me));
      const data = await gatherHomeData(client, this.storage, onboarding, today);
      this.#update({ lastHomeLoad: this.now(), einvoiceConnected: data.einvoiceConnected });
      me = await client.me();
      this.#update({ profile: me, tradePack: me.organization.tradePack });
      if (guard.stale) return;
      this.navigate(
        view("accueil", {
          me,
          offlineSince: null,
          onboarding,
          actionsToApprove: data.actionsToApprove,
          budget: data.budget,
          micro: data.micro,
          toMatch: data.toMatch,
          toReview: data.toReview,
          newRequests: data.newRequests,
          refused: data.refused,
          missingEmail: data.missingEmail,
          reports: data.reports,
          home: data.home,
        }),
      );
    } catch (failure) {
      await this.#homeLoadFailed(failure, guard);
    }
  };

  async #homeLoadFailed(failure: unknown, guard: StaleGuard): Promise<void> {
    if (this.#disposed) return;
    const session = this.#state.session;
    if (failure instanceof ApiError && failure.status === 0 && session) {
      const cached = await session.store.cache.get<Profile>(PROFILE_CACHE_KEY).catch(() => undefined);
      if (cached) {
        this.startOffline(cached.value, cached.fetchedAt, guard.stale);
        return;
      }
    }
    if (failure instanceof ApiError && failure.status === 401) {
      // A 401 for a token replaced since (a new sign-in) leaves the new session alone.
      if (!this.client.hasSession) await this.returnToSignIn();
      return;
    }
    if (guard.stale) this.toast(errorMessage(failure, "general"), "info");
    else this.navigate(view("connexion"));
  }

  /** Reads the home, the actions waiting and the new requests again, and patches the online home. */
  readonly refreshHome = async (): Promise<void> => {
    const client = this.client;
    const [home, actions, requests] = await Promise.allSettled([
      client.home(),
      client.actions(),
      client.requestsCount(),
    ]);
    if (this.#disposed) return;
    const changes: { home?: unknown; actionsToApprove?: number; newRequests?: number } = {};
    if (home.status === "fulfilled") {
      changes.home = home.value;
      this.#update({ lastHomeLoad: this.now() });
    }
    if (actions.status === "fulfilled") changes.actionsToApprove = actionsWaiting(actions.value);
    if (requests.status === "fulfilled") changes.newRequests = newRequestsCount(requests.value);
    this.#patchOnlineHome(changes);
  };

  /** Patches the online home shown, or the home behind the points of the day; not a navigation. */
  #patchOnlineHome(change: Partial<HomeParams>): void {
    this.patchView((current) => {
      if (current.name === "accueil") {
        return current.params.offlineSince == null
          ? { name: "accueil", params: { ...current.params, ...change } }
          : null;
      }
      if (current.name === "mes-points" && current.params.from.name === "accueil") {
        const from = current.params.from;
        if (from.params.offlineSince != null) return null;
        return { name: "mes-points", params: { from: { name: "accueil", params: { ...from.params, ...change } } } };
      }
      return null;
    });
  }

  /** "Masquer jusqu'à demain": hides the card's subjects, then reads the home again. */
  readonly hideHomeCard = async (card: HiddenCard): Promise<void> => {
    try {
      for (const body of hideHomeBodies(card)) await this.client.hideHome(body);
    } catch (failure) {
      this.toastFailure(failure);
    }
    await this.refreshHome();
  };

  /** The budget card is dismissed for its month and state: remembered on the device and removed. */
  readonly dismissBudgetCard = (budget: { readonly month?: unknown; readonly state?: unknown }): void => {
    this.storage.setItem(budgetCardKey(budget), "1");
    this.#patchOnlineHome({ budget: null });
  };

  // --- openings shared by several views -----------------------------------

  readonly openQuote = (id: string): Promise<void> => openQuote(this.#openings, id);
  readonly newQuote = (clientId: string | null = null, options?: NewQuoteOptions): Promise<void> =>
    newQuote(this.#openings, clientId, options);
  readonly openInvoice = (id: string): Promise<void> => openInvoice(this.#openings, id);
  readonly newInvoice = (options?: NewQuoteOptions): Promise<void> => newInvoice(this.#openings, options);
  readonly openClientCard = (id: string): Promise<void> => openClientCard(this.#openings, id);
  readonly openMissionDraft = (quoteId: string, back: BackTarget): Promise<string | null> =>
    openMissionDraft(this.#openings, quoteId, back);
  readonly openHomeTarget = (target: HomeTarget, clues: HomeTargetClues): Promise<void> =>
    openHomeTarget(this.#openings, target, clues);

  /** After the company's settings: the profile, the micro settings and the e-invoicing flag, failures ignored. */
  readonly refreshCompanyData = async (): Promise<void> => {
    const state = this.#state;
    if (state.profile?.role !== "ADMIN" || navigationOffline(state)) return;
    const [me, onboarding, einvoice] = await Promise.allSettled([
      this.client.me(),
      this.client.onboarding(),
      this.client.einvoiceStatus(),
    ]);
    if (this.#disposed) return;
    this.#update({
      ...(me.status === "fulfilled" ? { profile: me.value, tradePack: me.value.organization.tradePack } : {}),
      ...(onboarding.status === "fulfilled" ? { micro: microSettings(onboarding.value) } : {}),
      ...(einvoice.status === "fulfilled" ? { einvoiceConnected: einvoicingConnected(einvoice.value) } : {}),
    });
  };

  /** The online check of the monitor: the service answers again. */
  async checkOnline(): Promise<void> {
    try {
      await this.client.me();
    } catch {
      return;
    }
    if (this.#disposed) return;
    if (homeShownOffline(this.#state)) await this.loadHome();
    else this.#update({ offlineSince: null });
  }

  // --- leaving the session -----------------------------------------------

  async #flushStorage(): Promise<void> {
    try {
      await this.storage.flush?.();
    } catch {
      // Flushing is best effort: the writes themselves were made.
    }
  }

  #forgetProfile(): void {
    this.#update({ profile: null, offlineSince: null, tradePack: null, micro: null, einvoiceConnected: false });
  }

  #returning: Promise<void> | null = null;

  /** The service rejected the token: lock the user's scope and show sign-in. */
  readonly returnToSignIn = (): Promise<void> => {
    // The client's listener and the failed load may both ask at once.
    this.#returning ??= this.#returnToSignIn().finally(() => {
      this.#returning = null;
    });
    return this.#returning;
  };

  async #returnToSignIn(): Promise<void> {
    const session = this.#state.session;
    this.#update({ session: null, paletteOpen: false });
    await session?.close();
    const userId = session?.userId ?? (await this.device.getCurrent().catch(() => null))?.userId ?? null;
    try {
      if (userId) await this.device.lockScope(userId, this.now());
      await this.device.setCurrent(null);
    } catch {
      // The store could not be written: sign-in is shown all the same.
    }
    await this.#flushStorage();
    this.#forgetProfile();
    this.navigate(view("connexion"));
  }

  /** Sign-out chosen by the user: asks first when unsent work would be lost. */
  readonly signOut = async (): Promise<void> => {
    const back = this.#state.nav.view;
    const guard = this.guard();
    let pending = 0;
    try {
      pending = await countUnsentWork(this.#state.session);
    } catch {
      pending = 0;
    }
    if (pending > 0) {
      guard.go(view("deconnexion", { pending, back }));
      return;
    }
    await this.signOutNow();
  };

  /** Sign-out without asking (or on "Me déconnecter quand même"): everything of this user leaves the device. */
  readonly signOutNow = async (): Promise<void> => {
    this.#signingOut = true;
    try {
      const session = this.#state.session;
      const userId = session?.userId ?? this.#state.profile?.user.id ?? null;
      this.#update({ session: null, paletteOpen: false });
      try {
        await this.client.logout();
      } catch {
        // The token is removed whatever the answer.
      }
      await session?.close();
      try {
        if (userId) await this.device.wipe(userId);
        await this.device.setCurrent(null);
      } catch {
        // What could not be wiped now goes with the 7-day purge once locked.
      }
      await this.#flushStorage();
      this.#forgetProfile();
      this.navigate(view("connexion"));
    } finally {
      this.#signingOut = false;
    }
  };

  dispose(): void {
    if (this.#disposed) return;
    this.#disposed = true;
    this.#stopListening();
    this.#toasts.dispose();
    this.#monitor.dispose();
    this.#homeRefresh.dispose();
    this.#listeners.clear();
  }
}
