// Follows the web view's online state and, while the frame works from cached
// data, checks every 15 s (and when the window becomes visible) whether the
// service answers again.

import { type FrameState, homeShownOffline, homeShownOnline } from "./frame-state";
import { onVisible, onWindow, type WindowEvents } from "./window-events";

export type { WindowEvents };

export const OFFLINE_CHECK_MS = 15_000;

export interface OnlineMonitorHost {
  getState(): FrameState;
  patchState(change: Partial<FrameState>): void;
  loadHome(): Promise<void>;
  /** Calls `me`; loads the home or clears the offline time when it answers. */
  checkOnline(): Promise<void>;
}

export class OnlineMonitor {
  readonly #host: OnlineMonitorHost;
  readonly #win: WindowEvents | undefined;
  #stops: (() => void)[] = [];
  #interval: ReturnType<typeof setInterval> | null = null;
  #checking = false;
  #started = false;

  constructor(host: OnlineMonitorHost, win: WindowEvents | undefined) {
    this.#host = host;
    this.#win = win;
  }

  start(): void {
    if (this.#started) return;
    this.#started = true;
    this.#stops = [
      onWindow(this.#win, "online", () => this.#cameOnline()),
      onWindow(this.#win, "offline", () => this.#host.patchState({ deviceOnline: false })),
      onVisible(this.#win, () => {
        if (this.#interval !== null) void this.#check();
      }),
    ];
    this.sync();
  }

  #cameOnline(): void {
    const wasShownOffline = homeShownOffline(this.#host.getState());
    this.#host.patchState({ deviceOnline: true });
    if (wasShownOffline) void this.#host.loadHome();
  }

  /** Starts or stops the periodic check after each change of the frame's state. */
  sync(): void {
    if (!this.#started) return;
    const state = this.#host.getState();
    const wanted = state.deviceOnline && state.offlineSince !== null;
    if (wanted && this.#interval === null) {
      this.#interval = setInterval(() => void this.#check(), OFFLINE_CHECK_MS);
      if (!homeShownOffline(state) && !homeShownOnline(state)) void this.#check();
    } else if (!wanted && this.#interval !== null) {
      clearInterval(this.#interval);
      this.#interval = null;
    }
  }

  async #check(): Promise<void> {
    if (this.#checking) return;
    this.#checking = true;
    try {
      await this.#host.checkOnline();
    } finally {
      this.#checking = false;
    }
  }

  dispose(): void {
    for (const stop of this.#stops) stop();
    this.#stops = [];
    if (this.#interval !== null) clearInterval(this.#interval);
    this.#interval = null;
  }
}
