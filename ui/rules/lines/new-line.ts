import { moneyInputText } from "../amounts/money";
import { rateText } from "../amounts/rates";
import type { Unit } from "../amounts/units";
import type { CatalogueItem } from "../records/catalogue-item";
import { type VatCategory, type VatCategoryOption, vatOptionOf } from "../taxes/vat-categories";
import { type LineNature, natureOfCatalogueKind } from "../vocabularies/sale-natures";

/** The lines an editor adds, and the VAT choice of a line. */

/** A line as the editors hold it while it is typed. */
export interface EditorLine {
  readonly catalogItemId: string | null;
  readonly label: string;
  readonly unit: Unit;
  readonly qtyText: string;
  readonly priceText: string;
  readonly vatCategory: VatCategory;
  /** Invoice lines only. */
  readonly nature?: LineNature;
}

/** What a line copies from a catalogue item. */
export type CatalogueItemForLine = Pick<
  CatalogueItem,
  "id" | "kind" | "label" | "unit" | "unitPriceCents" | "vatCategory"
>;

export type EditorKind = "quote" | "invoice";

/** `NORMAL` when offered, else the first option's category, or `NORMAL` without options. */
export function defaultVatCategory(options: readonly VatCategoryOption[] | null): VatCategory {
  if (options === null || options.length === 0) return "NORMAL";
  return vatOptionOf(options, "NORMAL")?.category ?? options[0]?.category ?? "NORMAL";
}

/** A free line: empty label, one `FORFAIT`, empty price; on invoices nature `SERVICE`. */
export function newFreeLine(editor: EditorKind, options: readonly VatCategoryOption[] | null): EditorLine {
  const line: EditorLine = {
    catalogItemId: null,
    label: "",
    unit: "FORFAIT",
    qtyText: "1",
    priceText: "",
    vatCategory: defaultVatCategory(options),
  };
  return editor === "invoice" ? { ...line, nature: "SERVICE" } : line;
}

/**
 * A line from the catalogue copies the item's label, unit, sale price and VAT
 * category, with quantity 1; on invoices an `ARTICLE` gives nature `BIEN` and a
 * `PRESTATION` nature `SERVICE`. Its unit and nature are then not editable.
 */
export function lineFromCatalogue(editor: EditorKind, item: CatalogueItemForLine): EditorLine {
  const line: EditorLine = {
    catalogItemId: item.id,
    label: item.label,
    unit: item.unit,
    qtyText: "1",
    priceText: moneyInputText(item.unitPriceCents),
    vatCategory: item.vatCategory,
  };
  return editor === "invoice" ? { ...line, nature: natureOfCatalogueKind(item.kind) } : line;
}

export const VAT_CHOICE_PENDING = "Taux à choisir";

export interface VatChoice {
  /** The category, or null for the empty choice. */
  readonly category: VatCategory | null;
  readonly text: string;
}

/** The option's label, " — " and its rate text: "Taux normal — 20 %". */
export function vatChoiceText(option: VatCategoryOption): string {
  return `${option.label} — ${rateText(option.rateBp)}`;
}

/**
 * The VAT choice of a line: each option; a category that is not among them
 * adds an empty first choice "Taux à choisir" (and the line shows it).
 */
export function vatChoices(options: readonly VatCategoryOption[], current: VatCategory | null): readonly VatChoice[] {
  const choices: VatChoice[] = options.map((option) => ({ category: option.category, text: vatChoiceText(option) }));
  if (vatOptionOf(options, current) === undefined) choices.unshift({ category: null, text: VAT_CHOICE_PENDING });
  return choices;
}
