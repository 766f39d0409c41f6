import { MAX_QTY_MILLI, MAX_UNIT_PRICE_CENTS, MIN_QTY_MILLI, MIN_UNIT_PRICE_CENTS } from "../amounts/bounds";
import { UNITS, type Unit, unitAllowsDecimals } from "../amounts/units";
import { integerInRange, nullable, oneOf } from "../fields/basic-kinds";
import { uuid } from "../fields/record-identifiers";
import { textField } from "../fields/text-kinds";
import { VAT_CATEGORIES, type VatCategory } from "../taxes/vat-categories";
import { LINE_NATURES, type LineNature } from "../vocabularies/sale-natures";
import type { RecordDescription, RecordRule } from "./record-check";

/** Unit codes of a sale line: the units of amounts/units, with their names and decimals. */
export const SALE_UNITS = UNITS;
export type SaleUnit = Unit;

/** VAT categories a line may take (taxes/vat-categories); their rates come from the service. */
export { VAT_CATEGORIES, type VatCategory };

/** Units counted in whole units only. */
export const WHOLE_UNITS: readonly SaleUnit[] = SALE_UNITS.filter((unit) => !unitAllowsDecimals(unit));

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
