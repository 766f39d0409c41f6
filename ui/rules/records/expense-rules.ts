import { integerInRange, nullable } from "../fields/basic-kinds";
import { NOT_AN_EXPENSE } from "../vocabularies/expense-categories";
import type { RecordDescription, RecordRule } from "./record-check";

export const REASON_ONLY_FOR_NOT_AN_EXPENSE = "motif seulement pour « pas un frais »";
export const HT_ABOVE_TTC = "HT au-dessus du TTC";
export const NO_INVOICE_VAT_ON_MANUAL_ENTRY = "TVA de facture ou montants saisis interdits sur une saisie";

/** A reason is given when, and only when, the payment is classified as not an expense. */
export const notReasonRule: RecordRule<{ readonly category: string; readonly notReason: string | null }> = (
  classification,
) =>
  (classification.category === NOT_AN_EXPENSE) === (classification.notReason !== null)
    ? []
    : [{ field: "notReason", message: REASON_ONLY_FOR_NOT_AN_EXPENSE }];

export interface ExpenseAmounts {
  readonly ttcCents: number;
  readonly htCents: number | null;
}

/** Typed amounts of an expense: the amount excluding VAT is not above the amount including it. */
export const EXPENSE_AMOUNTS: RecordDescription<ExpenseAmounts> = {
  fields: {
    ttcCents: integerInRange(0, 10_000_000_000),
    htCents: nullable(integerInRange(0, 10_000_000_000)),
  },
  rules: [
    (amounts) =>
      amounts.htCents !== null && amounts.htCents > amounts.ttcCents
        ? [{ field: "htCents", message: HT_ABOVE_TTC }]
        : [],
  ],
};

/** A hand-typed expense takes neither the VAT of an invoice nor typed amounts in its classification. */
export const manualEntryClassificationRule: RecordRule<{
  readonly classification: { readonly vat: { readonly mode: string } | null; readonly amounts: unknown };
}> = (expense) =>
  expense.classification.vat?.mode === "FACTURE" || expense.classification.amounts !== null
    ? [{ field: "classification", message: NO_INVOICE_VAT_ON_MANUAL_ENTRY }]
    : [];
