// The cross-cutting state the frame holds and passes to the views.

import type { Profile, TradePack } from "../api";
import type { DeviceSession } from "../session/device-access";
import type { MicroSettings } from "./micro-settings";
import { initialNavigation, type NavigationState } from "./navigation";
import type { Toast } from "./toasts";

export interface FrameState {
  readonly nav: NavigationState;
  /** The last `me` answer, or none. */
  readonly profile: Profile | null;
  /** Milliseconds: set while the frame works from cached data. */
  readonly offlineSince: number | null;
  readonly session: DeviceSession | null;
  readonly tradePack: TradePack | null;
  readonly micro: MicroSettings | null;
  /** The e-invoicing state is `ACTIF` or `A_RECONNECTER`. */
  readonly einvoiceConnected: boolean;
  readonly paletteOpen: boolean;
  readonly feedbackOpen: boolean;
  readonly toast: Toast | null;
  /** Incremented after background work; views reload when it changes. */
  readonly refreshKey: number;
  /** When the home data was last fetched. */
  readonly lastHomeLoad: number | null;
  /** The web view's own online flag, following its online and offline events. */
  readonly deviceOnline: boolean;
}

export function initialFrameState(deviceOnline: boolean): FrameState {
  return {
    nav: initialNavigation(),
    profile: null,
    offlineSince: null,
    session: null,
    tradePack: null,
    micro: null,
    einvoiceConnected: false,
    paletteOpen: false,
    feedbackOpen: false,
    toast: null,
    refreshKey: 0,
    lastHomeLoad: null,
    deviceOnline,
  };
}

/** The navigation counts as offline when the device is, or while the frame works from cached data. */
export function navigationOffline(state: FrameState): boolean {
  return !state.deviceOnline || state.offlineSince !== null;
}

/** The home is shown from the cached profile. */
export function homeShownOffline(state: FrameState): boolean {
  const { view } = state.nav;
  return view.name === "accueil" && view.params.offlineSince != null;
}

/** The home is shown with its online data. */
export function homeShownOnline(state: FrameState): boolean {
  const { view } = state.nav;
  return view.name === "accueil" && view.params.offlineSince == null;
}
