// The invoice editor's form: what the owner types, where it starts from (the
// service's draft) and the invoice input built from it.

import { isCalendarDate } from "../../rules/dates/calendar-date";
import { type CatalogueItemForLine, lineFromCatalogue, newFreeLine } from "../../rules/lines/new-line";
import { checkTypedLine } from "../../rules/lines/typed-line";
import type { InvoiceInput } from "../../rules/records/invoice-records";
import type { InvoiceLineInput } from "../../rules/records/sale-line";
import type { VatCategoryOption } from "../../rules/taxes/vat-categories";
import { LINE_NATURES, type LineNature } from "../../rules/vocabularies/sale-natures";
import { type EditableLine, editableFromStored, previewLine, storedLine } from "../quotes/editable-lines";

/** An invoice line as typed: a quote editor's line with its nature. */
export interface InvoiceEditableLine extends EditableLine {
  readonly nature: LineNature;
}

export interface InvoiceForm {
  readonly clientId: string | null;
  readonly site: string;
  /** The date field's value: "AAAA-MM-JJ", or empty or partial while typed. */
  readonly operationDate: string;
  readonly purchaseOrder: string;
  readonly paymentDays: number;
  readonly note: string;
  readonly lines: readonly InvoiceEditableLine[];
}

type Loose = Record<string, unknown> | null | undefined;

const textOf = (value: unknown) => (typeof value === "string" ? value : "");
const natureOf = (value: unknown): LineNature =>
  (LINE_NATURES as readonly unknown[]).includes(value) ? (value as LineNature) : "SERVICE";

const blankToNull = (text: string): string | null => {
  const trimmed = text.trim();
  return trimmed === "" ? null : trimmed;
};

/** The form of a draft read from the service. */
export function invoiceFormOf(record: unknown, newKey: () => string): InvoiceForm {
  const invoice = record as Loose;
  const lines = Array.isArray(invoice?.lines) ? invoice.lines : [];
  return {
    clientId: typeof (invoice?.client as Loose)?.id === "string" ? ((invoice?.client as Loose)?.id as string) : null,
    site: textOf(invoice?.site),
    operationDate: textOf(invoice?.operationDate),
    purchaseOrder: textOf(invoice?.purchaseOrder),
    paymentDays: typeof invoice?.paymentDays === "number" ? invoice.paymentDays : 30,
    note: textOf(invoice?.note),
    lines: lines.map((line: unknown) => ({
      ...editableFromStored(line, newKey()),
      nature: natureOf((line as Loose)?.nature),
    })),
  };
}

export function newFreeInvoiceLine(options: readonly VatCategoryOption[] | null, key: string): InvoiceEditableLine {
  const line = newFreeLine("invoice", options);
  return {
    key,
    catalogItemId: null,
    label: line.label,
    unit: line.unit,
    qty: line.qtyText,
    price: line.priceText,
    vatCategory: line.vatCategory,
    nature: line.nature ?? "SERVICE",
  };
}

export function invoiceLineFromCatalogue(item: CatalogueItemForLine, key: string): InvoiceEditableLine {
  const line = lineFromCatalogue("invoice", item);
  return {
    key,
    catalogItemId: line.catalogItemId,
    label: line.label,
    unit: line.unit,
    qty: line.qtyText,
    price: line.priceText,
    vatCategory: line.vatCategory,
    nature: line.nature ?? "SERVICE",
  };
}

/**
 * The input, only when every line passes its check: texts trimmed, empty
 * ones null, the date only when it is a full date, each line with its nature.
 */
export function buildInvoiceInput(form: InvoiceForm): InvoiceInput | null {
  const lines: InvoiceLineInput[] = [];
  for (const line of form.lines) {
    const check = checkTypedLine(previewLine(line));
    if (!check.ok) return null;
    lines.push({ ...storedLine(line, check), vatCategory: line.vatCategory, nature: line.nature });
  }
  return {
    clientId: form.clientId,
    site: blankToNull(form.site),
    operationDate: isCalendarDate(form.operationDate) ? form.operationDate : null,
    purchaseOrder: blankToNull(form.purchaseOrder),
    paymentDays: form.paymentDays,
    note: blankToNull(form.note),
    lines,
  };
}
