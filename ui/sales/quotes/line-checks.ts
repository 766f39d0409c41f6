// The live totals of the editor. Each line's check is kept with the line
// (lines are replaced, never changed, when typed), so after a keystroke only
// the changed line is checked again before the totals of all of them.

import { checkTypedLine, type TypedLineCheck } from "../../rules/lines/typed-line";
import type { VatCategoryOptions } from "../../rules/taxes/vat-categories";
import { type TotalsPreview, totalsPreview } from "../../rules/totals/totals-preview";
import { type EditableLine, previewLine } from "./editable-lines";

const checks = new WeakMap<EditableLine, TypedLineCheck>();

export function lineCheckOf(line: EditableLine): TypedLineCheck {
  let check = checks.get(line);
  if (check === undefined) {
    check = checkTypedLine(previewLine(line));
    checks.set(line, check);
  }
  return check;
}

/** The quote variant of the totals preview, from the lines as typed. */
export function quotePreview(
  lines: readonly EditableLine[],
  options: VatCategoryOptions | null,
  documentChargesVat: boolean,
): TotalsPreview {
  return totalsPreview({
    editor: "quote",
    lines: lines.map(previewLine),
    options,
    documentChargesVat,
    lineChecks: lines.map(lineCheckOf),
  });
}
