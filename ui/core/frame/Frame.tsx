// Root of the user interface. Until start-up is decided it shows the busy page.

import { loadPdfRenderer } from "../../paperwork/pdf/renderer";
import { PdfRendererContext } from "../../paperwork/pdf/renderer-context";
import type { RootSettings } from "./root-settings";

export function Frame(_props: { settings: RootSettings }) {
  return (
    <PdfRendererContext.Provider value={loadPdfRenderer}>
      <main className="page-busy" data-view="chargement" aria-busy="true" />
    </PdfRendererContext.Provider>
  );
}
