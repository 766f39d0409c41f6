// Under the lines of a quote or an invoice: "Mon catalogue" once opened, else
// the two ways to add a line while the document has room for one.

import { MAX_LINES } from "../../rules/amounts/bounds";
import type { CatalogueItem } from "../../rules/records/catalogue-item";
import { CataloguePanel } from "./CataloguePanel";
import { editorTexts as t } from "./quote-texts";

export function AddLines({
  catalogue,
  lineCount,
  onOpenCatalogue,
  onChoose,
  onCloseCatalogue,
  onAddFree,
}: {
  /** The catalogue's items, null while they are read, or "closed". */
  readonly catalogue: readonly CatalogueItem[] | null | "closed";
  readonly lineCount: number;
  readonly onOpenCatalogue: () => void;
  readonly onChoose: (item: CatalogueItem) => void;
  readonly onCloseCatalogue: () => void;
  readonly onAddFree: () => void;
}) {
  if (catalogue !== "closed")
    return <CataloguePanel items={catalogue} onChoose={onChoose} onClose={onCloseCatalogue} />;
  if (lineCount >= MAX_LINES) return null;
  return (
    <div className="button-row">
      <button type="button" className="button" onClick={onOpenCatalogue}>
        {t.addFromCatalogue}
      </button>
      <button type="button" className="button" onClick={onAddFree}>
        {t.addFree}
      </button>
    </div>
  );
}
