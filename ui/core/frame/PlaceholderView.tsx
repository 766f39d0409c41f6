// The page of a view whose screen is not built yet: its title and a "Retour"
// following the table's exits.

import { useFrame, useLayoutMode } from "./frame-context";
import { isHomeTarget, viewBack, viewTitle } from "./view-table";
import type { ViewRecord } from "./views";

export function PlaceholderView({ record }: { readonly record: ViewRecord }) {
  const frame = useFrame();
  const mode = useLayoutMode();
  const title = viewTitle(record, { tradePack: frame.tradePack, profile: frame.profile });
  const back = viewBack(record);
  // In the sidebar layout the sidebar replaces the way back home.
  const showBack = back !== null && !(mode === "shell" && isHomeTarget(back));
  return (
    <section className="view-placeholder">
      <h1 className="page-title">{title}</h1>
      {showBack && (
        <button type="button" className="button view-placeholder__back" onClick={() => frame.goBack(back)}>
          Retour
        </button>
      )}
    </section>
  );
}
