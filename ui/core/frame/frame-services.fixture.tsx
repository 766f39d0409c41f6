// Renders a screen inside a stand-in frame, for component tests.

import { render } from "@testing-library/react";
import type { ReactElement } from "react";
import { vi } from "vitest";
import type { ApiClient } from "../api";
import { owner } from "../session/profiles.fixture";
import { FrameContext, type FrameServices, LayoutModeContext } from "./frame-context";
import type { LayoutMode } from "./layout-mode";
import { takeGuard } from "./stale-guard";

export function stubFrame(client: Partial<Record<keyof ApiClient, unknown>>, overrides: Partial<FrameServices> = {}) {
  const frame: FrameServices = {
    client: client as unknown as ApiClient,
    refreshKey: 0,
    profile: owner,
    tradePack: null,
    session: null,
    canDownload: true,
    offline: false,
    micro: null,
    einvoiceConnected: false,
    appVersion: "0.1.1",
    storage: { getItem: () => null, setItem: () => undefined, removeItem: () => undefined },
    screen: "accueil",
    navigate: vi.fn(),
    goBack: vi.fn(),
    loadHome: vi.fn(async () => undefined),
    refreshHome: vi.fn(async () => undefined),
    guard: () =>
      takeGuard(
        () => 0,
        () => undefined,
      ),
    toast: vi.fn(),
    toastFailure: vi.fn(),
    openInContext: vi.fn(async () => undefined),
    setSettingsReturn: vi.fn(),
    clearReturns: vi.fn(),
    patchView: vi.fn(),
    bumpRefresh: vi.fn(),
    openQuote: vi.fn(async () => undefined),
    newQuote: vi.fn(async () => undefined),
    openInvoice: vi.fn(async () => undefined),
    newInvoice: vi.fn(async () => undefined),
    openClientCard: vi.fn(async () => undefined),
    openMissionDraft: vi.fn(async () => null),
    openHomeTarget: vi.fn(async () => undefined),
    hideHomeCard: vi.fn(async () => undefined),
    dismissBudgetCard: vi.fn(),
    signOut: vi.fn(async () => undefined),
    signOutNow: vi.fn(async () => undefined),
    openFeedback: vi.fn(),
    ...overrides,
  };
  return frame;
}

export function renderInFrame(ui: ReactElement, frame: FrameServices, mode: LayoutMode = "column") {
  return render(
    <FrameContext.Provider value={frame}>
      <LayoutModeContext.Provider value={mode}>{ui}</LayoutModeContext.Provider>
    </FrameContext.Provider>,
  );
}
