// Renders the current view record: the screen its domain gives (loading the
// domain's code first when needed), or its placeholder page when no domain
// gives one.

import { type ComponentType, createContext, useContext, useEffect, useState } from "react";
import type { DomainDeclaration } from "./domain";
import type { DomainRegistry, ScreensState } from "./domain-registry";
import { useFrame } from "./frame-context";
import { PlaceholderView } from "./PlaceholderView";
import type { ScreenProps } from "./screen-props";
import { viewBack, viewTitle } from "./view-table";
import type { ViewName, ViewRecord } from "./views";

export const DomainRegistryContext = createContext<DomainRegistry | null>(null);

export const LOAD_FAILED = "Une erreur est survenue. Réessayez.";

export function CurrentView({ record }: { readonly record: ViewRecord }) {
  const registry = useContext(DomainRegistryContext);
  const domain = registry?.owner(record.name);
  if (!registry || !domain) return <PlaceholderView record={record} />;
  return <DomainView registry={registry} domain={domain} record={record} />;
}

function useDomainScreens(registry: DomainRegistry, domain: DomainDeclaration): [ScreensState, () => void] {
  const [state, setState] = useState<ScreensState>(() => registry.state(domain) ?? registry.load(domain));
  useEffect(() => {
    if (state.status !== "loading") return;
    let shown = true;
    void state.done.then(() => {
      const settled = registry.state(domain);
      if (shown && settled) setState(settled);
    });
    return () => {
      shown = false;
    };
  }, [registry, domain, state]);
  return [state, () => setState(registry.load(domain))];
}

function DomainView({
  registry,
  domain,
  record,
}: {
  readonly registry: DomainRegistry;
  readonly domain: DomainDeclaration;
  readonly record: ViewRecord;
}) {
  const [state, retry] = useDomainScreens(registry, domain);
  if (state.status === "loading") return <div className="page-busy" aria-busy="true" />;
  if (state.status === "failed") return <LoadFailure record={record} onRetry={retry} />;
  const Screen = state.screens[record.name] as ComponentType<ScreenProps<ViewName>> | undefined;
  if (!Screen) return <PlaceholderView record={record} />;
  return <Screen params={record.params as never} />;
}

/** The view's code could not be loaded (offline before it was kept, a broken build). */
function LoadFailure({ record, onRetry }: { readonly record: ViewRecord; readonly onRetry: () => void }) {
  const frame = useFrame();
  const title = viewTitle(record, { tradePack: frame.tradePack, profile: frame.profile });
  const back = viewBack(record);
  return (
    <section className="view-load-failure">
      <h1 className="page-title">{title}</h1>
      <p className="notice notice--warning" role="alert">
        {LOAD_FAILED}
      </p>
      <div className="button-row">
        <button type="button" className="button button--primary" onClick={onRetry}>
          Réessayer
        </button>
        {back !== null && (
          <button type="button" className="button" onClick={() => frame.goBack(back)}>
            Retour
          </button>
        )}
      </div>
    </section>
  );
}
