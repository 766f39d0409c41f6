// Root of the user interface: creates the one API client and the device
// store, runs the start-up decision, and shows the current view in its
// layout with the scheduled-actions bar, the toasts and the feedback dialog;
// in the sidebar layout, with the sidebar and the palette the page gives.

import { useEffect, useMemo, useState, useSyncExternalStore } from "react";
import { resolveTimeZone } from "../../rules/dates/time-zone";
import { ApiClient, errorMessage } from "../api";
import { ScheduledActionsBar, ScheduledActionsProvider } from "../scheduled";
import { StoreDeviceAccess } from "../session/store-device-access";
import { DeviceStorage } from "../store";
import { CurrentView, DomainRegistryContext } from "./CurrentView";
import type { DomainDeclaration } from "./domain";
import { DomainRegistry } from "./domain-registry";
import { FramePage } from "./FramePage";
import { FeedbackDialog } from "./feedback/FeedbackDialog";
import { FrameContext, type FrameServices, LayoutModeContext, TimeZoneContext } from "./frame-context";
import { FrameController } from "./frame-controller";
import { navigationOffline } from "./frame-state";
import { type LayoutMode, layoutMode } from "./layout-mode";
import { withFreshRecord } from "./open-view-updates";
import type { KeyValueStorage, RootSettings } from "./root-settings";
import type { ShellChrome } from "./shell-chrome";
import { useWideWindow } from "./use-wide-window";
import { ViewFocus } from "./ViewFocus";

function createController(settings: RootSettings): FrameController {
  const storage: KeyValueStorage = settings.storage ?? window.localStorage;
  const client = new ApiClient(settings.apiUrl, storage);
  const device = new StoreDeviceAccess(client, settings.offlineStore ?? new DeviceStorage());
  return new FrameController({ client, device, storage });
}

export interface FrameProps {
  readonly settings: RootSettings;
  /** The domains whose views the frame shows (`ui/domains.ts`). */
  readonly domains?: readonly DomainDeclaration[];
  /** The sidebar and the palette; without them the sidebar layout falls back to the column. */
  readonly chrome?: ShellChrome;
}

export function Frame({ settings, domains, chrome }: FrameProps) {
  const [controller] = useState(() => createController(settings));
  return <FrameRoot controller={controller} settings={settings} domains={domains} chrome={chrome} />;
}

/** The frame over a given controller (the page's, or a test's). */
export function FrameRoot({
  controller,
  settings,
  domains = [],
  chrome: Chrome,
}: FrameProps & { readonly controller: FrameController }) {
  const [registry] = useState(() => new DomainRegistry(domains));
  useEffect(() => {
    void controller.start();
    return () => controller.dispose();
  }, [controller]);
  const state = useSyncExternalStore(controller.subscribe, controller.getState);
  const wide = useWideWindow();
  const record = state.nav.view;
  const rule = layoutMode({
    layout: settings.layout ?? "mobile",
    wide,
    role: state.profile?.role ?? null,
    view: record,
  });
  const mode: LayoutMode = rule === "shell" && !Chrome ? "column" : rule;
  const canDownload = settings.canDownload ?? true;
  // The palette belongs to the sidebar layout: leaving it closes the palette.
  useEffect(() => {
    if (mode !== "shell" && state.paletteOpen) controller.setPaletteOpen(false);
  }, [controller, mode, state.paletteOpen]);

  const services = useMemo<FrameServices>(
    () => ({
      client: controller.client,
      refreshKey: state.refreshKey,
      profile: state.profile,
      tradePack: state.tradePack,
      session: state.session,
      canDownload,
      offline: navigationOffline(state),
      micro: state.micro,
      einvoiceConnected: state.einvoiceConnected,
      appVersion: settings.appVersion || "dev",
      storage: controller.storage,
      screen: state.nav.view.name,
      navigate: controller.navigate,
      goBack: controller.goBack,
      loadHome: controller.loadHome,
      refreshHome: controller.refreshHome,
      guard: controller.guard,
      toast: controller.toast,
      toastFailure: controller.toastFailure,
      openInContext: controller.openInContext,
      setSettingsReturn: controller.setSettingsReturn,
      clearReturns: controller.clearReturns,
      patchView: controller.patchView,
      bumpRefresh: controller.bumpRefresh,
      openQuote: controller.openQuote,
      newQuote: controller.newQuote,
      openInvoice: controller.openInvoice,
      newInvoice: controller.newInvoice,
      openClientCard: controller.openClientCard,
      openMissionDraft: controller.openMissionDraft,
      openHomeTarget: controller.openHomeTarget,
      hideHomeCard: controller.hideHomeCard,
      dismissBudgetCard: controller.dismissBudgetCard,
      signOut: controller.signOut,
      signOutNow: controller.signOutNow,
      openFeedback: controller.openFeedback,
    }),
    [controller, state, canDownload, settings.appVersion],
  );

  return (
    <DomainRegistryContext.Provider value={registry}>
      <FrameContext.Provider value={services}>
        <TimeZoneContext.Provider value={resolveTimeZone(state.profile?.organization.timeZone)}>
          <LayoutModeContext.Provider value={mode}>
            <ScheduledActionsProvider
              api={controller.client}
              showToast={controller.toast}
              bumpRefresh={controller.bumpRefresh}
              errorMessage={errorMessage}
              openView={controller.navigate}
              updateOpenView={(fresh) => controller.patchView((current) => withFreshRecord(current, fresh))}
              layout={mode}
            >
              <div className="frame" data-view={record.name} data-layout={mode}>
                {mode === "shell" && Chrome && (
                  <Chrome
                    view={record}
                    paletteOpen={state.paletteOpen}
                    setPaletteOpen={controller.setPaletteOpen}
                    feedbackOpen={state.feedbackOpen}
                    paletteEntries={registry.paletteEntries()}
                  />
                )}
                {record.name === "chargement" ? (
                  <main className="page-busy" aria-busy="true" />
                ) : (
                  <FramePage mode={mode}>
                    <ViewFocus navigation={state.nav.counter} record={record}>
                      <CurrentView key={state.nav.counter} record={record} />
                    </ViewFocus>
                  </FramePage>
                )}
                <ScheduledActionsBar toast={state.toast} />
                {state.feedbackOpen && (
                  <FeedbackDialog
                    client={controller.client}
                    screen={record.name}
                    appVersion={settings.appVersion}
                    onClose={controller.closeFeedback}
                  />
                )}
              </div>
            </ScheduledActionsProvider>
          </LayoutModeContext.Provider>
        </TimeZoneContext.Provider>
      </FrameContext.Provider>
    </DomainRegistryContext.Provider>
  );
}
