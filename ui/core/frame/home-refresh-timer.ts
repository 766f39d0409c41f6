// While the online home is shown and the device is online, the home is read
// again each time the window becomes visible and once after the delay of
// home-refresh-delay.ts, set again after each refresh and whenever the home
// data changes.

import { type FrameState, homeShownOnline } from "./frame-state";
import { type HomeTiming, homeRefreshDelay } from "./home-refresh-delay";
import { onVisible, type WindowEvents } from "./window-events";

export interface HomeRefreshHost {
  getState(): FrameState;
  refreshHome(): Promise<void>;
  readonly now: () => number;
}

function homeDataOf(state: FrameState): unknown {
  const { view } = state.nav;
  return view.name === "accueil" ? view.params.home : undefined;
}

function active(state: FrameState): boolean {
  return homeShownOnline(state) && state.deviceOnline;
}

export class HomeRefreshTimer {
  readonly #host: HomeRefreshHost;
  readonly #win: WindowEvents | undefined;
  #timer: ReturnType<typeof setTimeout> | null = null;
  /** The home data the running delay was computed from. */
  #scheduledFor: unknown;
  #refreshing = false;
  #stopVisible: () => void = () => undefined;
  #started = false;

  constructor(host: HomeRefreshHost, win: WindowEvents | undefined) {
    this.#host = host;
    this.#win = win;
  }

  start(): void {
    if (this.#started) return;
    this.#started = true;
    this.#stopVisible = onVisible(this.#win, () => {
      if (active(this.#host.getState())) void this.#refresh();
    });
    this.sync();
  }

  sync(): void {
    if (!this.#started || this.#refreshing) return;
    const state = this.#host.getState();
    if (!active(state)) {
      this.#clear();
      return;
    }
    const data = homeDataOf(state);
    if (this.#timer === null || data !== this.#scheduledFor) this.#schedule(state);
  }

  #schedule(state: FrameState): void {
    this.#clear();
    const data = homeDataOf(state);
    this.#scheduledFor = data;
    const since = state.lastHomeLoad === null ? 0 : this.#host.now() - state.lastHomeLoad;
    const delay = homeRefreshDelay(data as HomeTiming | null | undefined, since);
    this.#timer = setTimeout(() => {
      this.#timer = null;
      void this.#refresh();
    }, delay);
  }

  async #refresh(): Promise<void> {
    if (this.#refreshing) return;
    this.#refreshing = true;
    try {
      await this.#host.refreshHome();
    } catch {
      // A refresh that fails leaves the home as it is.
    } finally {
      this.#refreshing = false;
    }
    // The delay is set again after each refresh.
    this.#clear();
    this.sync();
  }

  #clear(): void {
    if (this.#timer !== null) clearTimeout(this.#timer);
    this.#timer = null;
  }

  dispose(): void {
    this.#stopVisible();
    this.#clear();
  }
}
