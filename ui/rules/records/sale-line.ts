import { MAX_QTY_MILLI, MAX_UNIT_PRICE_CENTS, MIN_QTY_MILLI, MIN_UNIT_PRICE_CENTS } from "../amounts/bounds";
import { integerInRange, nullable, oneOf } from "../fields/basic-kinds";
import { uuid } from "../fields/record-identifiers";
import { textField } from "../fields/text-kinds";
import { LINE_NATURES, type LineNature } from "../vocabularies/sale-natures";
import type { RecordDescription, RecordRule } from "./record-check";

/** Unit codes of a sale line (their names and decimals are with the quantity rules, in amounts/units). */
export const SALE_UNITS = ["PIECE", "HEURE", "JOUR", "M2", "M3", "METRE", "KG", "LITRE", "FORFAIT"] as const;
export type SaleUnit = (typeof SALE_UNITS)[number];

/** VAT categories a line may take; their rates come from the service. */
export const VAT_CATEGORIES = ["NORMAL", "INTERMEDIAIRE", "REDUIT", "PARTICULIER", "DOM_1_75", "DOM_1_05"] as const;
export type VatCategory = (typeof VAT_CATEGORIES)[number];

/** Units counted in whole units only. */
export const WHOLE_UNITS: readonly SaleUnit[] = ["PIECE", "FORFAIT"];

export const WHOLE_UNITS_EXPECTED = "nombre entier attendu pour cette unité";
/** A sale line as an editor sends it (quotes). */
export interface SaleLineInput {
  /** The catalogue item the line came from, or null for a free line. */
  readonly catalogItemId: string | null;
  readonly label: string;
  readonly unit: SaleUnit;
  readonly qtyMilli: number;
  /** Excluding VAT. */
  readonly unitPriceCents: number;
  readonly vatCategory: VatCategory;
}

/** A sale line of an invoice, which also says what it sells. */
export interface InvoiceLineInput extends SaleLineInput {
  readonly nature: LineNature;
}

const wholeUnits: RecordRule<SaleLineInput> = (line) =>
  WHOLE_UNITS.includes(line.unit) && line.qtyMilli % 1000 !== 0
    ? [{ field: "qtyMilli", message: WHOLE_UNITS_EXPECTED }]
    : [];

const lineFields = {
  catalogItemId: nullable(uuid),
  label: textField(1, 200),
  unit: oneOf(SALE_UNITS),
  qtyMilli: integerInRange(MIN_QTY_MILLI, MAX_QTY_MILLI),
  unitPriceCents: integerInRange(MIN_UNIT_PRICE_CENTS, MAX_UNIT_PRICE_CENTS),
  vatCategory: oneOf(VAT_CATEGORIES),
};

export const SALE_LINE_INPUT: RecordDescription<SaleLineInput> = { fields: lineFields, rules: [wholeUnits] };

export const INVOICE_LINE_INPUT: RecordDescription<InvoiceLineInput> = {
  fields: { ...lineFields, nature: oneOf(LINE_NATURES) },
  rules: [wholeUnits],
};
