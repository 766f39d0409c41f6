// The lines of the editor while they are typed, and their conversion from
// and to the stored quote lines.

import type { QuoteLine } from "../../core/api";
import { moneyInputText } from "../../rules/amounts/money";
import { quantityText } from "../../rules/amounts/quantities";
import { isUnit, type Unit } from "../../rules/amounts/units";
import type { CatalogueItemForLine, EditorLine } from "../../rules/lines/new-line";
import { lineFromCatalogue, newFreeLine } from "../../rules/lines/new-line";
import type { TypedLineCheck } from "../../rules/lines/typed-line";
import { isVatCategory, type VatCategory, type VatCategoryOption } from "../../rules/taxes/vat-categories";
import type { PreviewLine } from "../../rules/totals/totals-preview";

/** A line as the editor holds it: `qty` and `price` are the texts as typed. */
export interface EditableLine {
  readonly key: string;
  readonly catalogItemId: string | null;
  readonly label: string;
  readonly unit: Unit;
  readonly qty: string;
  readonly price: string;
  readonly vatCategory: VatCategory;
}

type Loose = Record<string, unknown>;

/**
 * A stored line made editable: the quantity in French form (spaces every
 * three digits, a comma and the decimals without trailing zeros), the price
 * in euros ("90", "14,90"); a null price gives an empty text.
 */
export function editableFromStored(stored: unknown, key: string): EditableLine {
  const line = (stored ?? {}) as Loose;
  const qty = typeof line.qtyMilli === "number" ? quantityText(line.qtyMilli) : "";
  const price = typeof line.unitPriceCents === "number" ? moneyInputText(line.unitPriceCents) : "";
  return {
    key,
    catalogItemId: typeof line.catalogItemId === "string" ? line.catalogItemId : null,
    label: typeof line.label === "string" ? line.label : "",
    unit: isUnit(line.unit) ? line.unit : "FORFAIT",
    qty,
    price,
    vatCategory: isVatCategory(line.vatCategory) ? line.vatCategory : "NORMAL",
  };
}

function fromEditorLine(line: EditorLine, key: string): EditableLine {
  return {
    key,
    catalogItemId: line.catalogItemId,
    label: line.label,
    unit: line.unit,
    qty: line.qtyText,
    price: line.priceText,
    vatCategory: line.vatCategory,
  };
}

export function newFreeEditableLine(options: readonly VatCategoryOption[] | null, key: string): EditableLine {
  return fromEditorLine(newFreeLine("quote", options), key);
}

export function editableFromCatalogue(item: CatalogueItemForLine, key: string): EditableLine {
  return fromEditorLine(lineFromCatalogue("quote", item), key);
}

/** What the totals preview reads of a line. */
export function previewLine(line: EditableLine): PreviewLine {
  return {
    label: line.label,
    qtyText: line.qty,
    unit: line.unit,
    priceText: line.price,
    vatCategory: line.vatCategory,
  };
}

/** The stored line of a line that passed its check. */
export function storedLine(line: EditableLine, check: Extract<TypedLineCheck, { ok: true }>): QuoteLine {
  return {
    catalogItemId: line.catalogItemId,
    label: line.label.trim(),
    unit: line.unit,
    qtyMilli: check.qtyMilli,
    unitPriceCents: check.unitPriceCents,
    vatCategory: line.vatCategory,
  };
}
