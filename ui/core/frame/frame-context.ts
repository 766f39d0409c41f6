// What every view receives from the frame, through shared contexts: the
// frame's services (client, counters, navigation, toasts…), the
// organisation's time zone and the layout mode.

import { createContext, useContext } from "react";
import { DEFAULT_TIME_ZONE } from "../../rules/dates/time-zone";
import type { ApiClient, Profile, TradePack } from "../api";
import type { DeviceSession } from "../session/device-access";
import type { HiddenCard } from "./home-cards";
import type { HomeTarget, HomeTargetClues } from "./home-targets";
import type { LayoutMode } from "./layout-mode";
import type { MicroSettings } from "./micro-settings";
import type { KeyValueStorage } from "./root-settings";
import type { StaleGuard } from "./stale-guard";
import type { ToastTone } from "./toasts";
import type { BackTarget, ViewName, ViewRecord } from "./views";

export interface FrameServices {
  readonly client: ApiClient;
  /** Incremented after background work: reload when it changes. */
  readonly refreshKey: number;
  readonly profile: Profile | null;
  readonly tradePack: TradePack | null;
  /** The open device session (field and quote views), or none. */
  readonly session: DeviceSession | null;
  readonly canDownload: boolean;
  /** The navigation counts as offline. */
  readonly offline: boolean;
  readonly micro: MicroSettings | null;
  readonly einvoiceConnected: boolean;
  /** The application's version, "dev" when the page gave none. */
  readonly appVersion: string;
  /** The host's key-value storage. */
  readonly storage: KeyValueStorage;
  /** The current view's name. */
  readonly screen: ViewName;
  navigate(target: ViewRecord): void;
  /** Follows a "Retour": "accueil" (or the home record) loads the home. */
  goBack(target: BackTarget): void;
  /** Loads the home: "Accueil", every "Retour à l'accueil", sign-in and pairing. */
  loadHome(): Promise<void>;
  refreshHome(): Promise<void>;
  /** Before an asynchronous load that ends in a navigation. */
  guard(): StaleGuard;
  toast(text: string, tone?: ToastTone): void;
  /** A failure the view does not handle itself: `errorMessage` as a toast, tone `info`. */
  toastFailure(failure: unknown): void;
  openInContext(context: ViewRecord, opening: () => void | Promise<void>): Promise<void>;
  setSettingsReturn(names: readonly ViewName[]): void;
  clearReturns(): void;
  /** A background completion replacing the current view in place; not a navigation. */
  patchView(patch: (current: ViewRecord) => ViewRecord | null): void;
  bumpRefresh(): void;
  /** A quote: its editor while a draft or with unsent local edits, else the signed view. */
  openQuote(id: string): Promise<void>;
  /**
   * A new quote drafted on the device (needs the device session), optionally
   * for a client; a failure is a toast, or goes to `onFailure` (the list's
   * warning area).
   */
  newQuote(clientId?: string | null, options?: { readonly onFailure?: (message: string) => void }): Promise<void>;
  /** An invoice: its editor while a draft, else the issued view. */
  openInvoice(id: string): Promise<void>;
  /** A new invoice on the service; a failure is a toast, or goes to `onFailure` (the list's warning area). */
  newInvoice(options?: { readonly onFailure?: (message: string) => void }): Promise<void>;
  /** The card of a client, current or archived. */
  openClientCard(id: string): Promise<void>;
  /**
   * The mission form on the draft of the signed quote `quoteId`, back to
   * `back`; gives the sentence of a failure for the quote to show, or null.
   */
  openMissionDraft(quoteId: string, back: BackTarget): Promise<string | null>;
  /** What a home card's action or link names. */
  openHomeTarget(target: HomeTarget, clues: HomeTargetClues): Promise<void>;
  /** "Masquer jusqu'à demain" on a home card. */
  hideHomeCard(card: HiddenCard): Promise<void>;
  /** Dismisses the assistant budget card for its month and state. */
  dismissBudgetCard(budget: { readonly month?: unknown; readonly state?: unknown }): void;
  signOut(): Promise<void>;
  signOutNow(): Promise<void>;
  openFeedback(): void;
}

export const FrameContext = createContext<FrameServices | null>(null);

export function useFrame(): FrameServices {
  const frame = useContext(FrameContext);
  if (!frame) throw new Error("useFrame needs the Frame");
  return frame;
}

/** The organisation's time zone; "Europe/Paris" when the profile gives none. */
export const TimeZoneContext = createContext<string>(DEFAULT_TIME_ZONE);

export function useTimeZone(): string {
  return useContext(TimeZoneContext);
}

export const LayoutModeContext = createContext<LayoutMode>("column");

export function useLayoutMode(): LayoutMode {
  return useContext(LayoutModeContext);
}
