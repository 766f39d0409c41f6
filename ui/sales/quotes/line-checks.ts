// The live totals of the editor. Lines are replaced, never changed, when
// typed; the editor keeps each line's typed form and check beside it, so after
// a keystroke only the changed line is checked again before the totals of all
// of them are computed.

import { checkTypedLine, type TypedLineCheck } from "../../rules/lines/typed-line";
import type { VatCategoryOptions } from "../../rules/taxes/vat-categories";
import { type PreviewLine, type TotalsPreview, totalsPreview } from "../../rules/totals/totals-preview";
import { type EditableLine, previewLine } from "./editable-lines";

export class LineChecks {
  #lines: readonly EditableLine[] = [];
  #previews: PreviewLine[] = [];
  #checks: TypedLineCheck[] = [];

  /** Brings the kept checks in step with `lines`, checking only the lines that are new objects. */
  update(lines: readonly EditableLine[]): void {
    if (lines === this.#lines) return;
    const old = this.#lines;
    // Most updates are a keystroke: the same lines, one of them new.
    const sameLength = old.length === lines.length;
    const previews: PreviewLine[] = sameLength ? this.#previews.slice() : new Array(lines.length);
    const checks: TypedLineCheck[] = sameLength ? this.#checks.slice() : new Array(lines.length);
    let byKey: Map<string, number> | null = null;
    for (let i = 0; i < lines.length; i++) {
      const line = lines[i] as EditableLine;
      const same = old[i];
      if (same === line) {
        if (!sameLength) {
          previews[i] = this.#previews[i] as PreviewLine;
          checks[i] = this.#checks[i] as TypedLineCheck;
        }
        continue;
      }
      // A line at its place with its key is the one just typed in: checked again.
      let at = -1;
      if (same?.key !== line.key) {
        if (byKey === null) byKey = new Map(old.map((l, index) => [l.key, index]));
        const found = byKey.get(line.key);
        if (found !== undefined && old[found] === line) at = found;
      }
      if (at >= 0) {
        previews[i] = this.#previews[at] as PreviewLine;
        checks[i] = this.#checks[at] as TypedLineCheck;
      } else {
        const preview = previewLine(line);
        previews[i] = preview;
        checks[i] = checkTypedLine(preview);
      }
    }
    this.#lines = lines;
    this.#previews = previews;
    this.#checks = checks;
  }

  /** The check of the line at `index` of the last update. */
  check(index: number): TypedLineCheck {
    return this.#checks[index] as TypedLineCheck;
  }

  /** The totals preview (the quote's variant unless told), over the lines of the last update. */
  preview(
    options: VatCategoryOptions | null,
    documentChargesVat: boolean,
    editor: "quote" | "invoice" = "quote",
  ): TotalsPreview {
    return totalsPreview({
      editor,
      lines: this.#previews,
      options,
      documentChargesVat,
      lineChecks: this.#checks,
    });
  }
}
