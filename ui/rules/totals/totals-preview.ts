import { isTotalTooLarge } from "../amounts/errors";
import { moneyText } from "../amounts/money";
import { rateText } from "../amounts/rates";
import { checkTypedLine, type TypedLine, type TypedLineCheck } from "../lines/typed-line";
import type { VatCategory, VatCategoryOptions } from "../taxes/vat-categories";
import { type DocumentTotals, documentTotals, type TotalsLine } from "./document-totals";

/** The live totals block of the quote and invoice editors, recomputed at every change. */

export const TOTALS_TEXTS = {
  totalHt: "Total HT",
  totalTtc: "Total TTC",
  vatRowPrefix: "TVA ",
  noAmount: "—",
  vatPending: "La TVA s'affichera quand vos taux seront confirmés.",
  quoteNoVat: "TVA non applicable, article 293 B du CGI.",
  invoiceNoVat: "Vous ne facturez pas la TVA : la mention qui convient est ajoutée sur la facture.",
  invoiceRatesOfWorks: "L'aperçu reprend les taux du jour des travaux.",
  quoteTooLarge: "Le total de ce devis est trop grand.",
  invoiceTooLarge: "Le total de cette facture est trop grand.",
} as const;

export interface PreviewLine extends TypedLine {
  readonly vatCategory: VatCategory;
}

export interface TotalsPreviewInput {
  readonly editor: "quote" | "invoice";
  readonly lines: readonly PreviewLine[];
  /** The VAT category options fetched when the editor opened, or null when they could not be. */
  readonly options: VatCategoryOptions | null;
  /** The document's own `chargesVat` (true for a new quote), used without options. */
  readonly documentChargesVat: boolean;
  /**
   * The check of each line when the editor already has it (one per line, in
   * order): after a keystroke only the changed line is checked again.
   */
  readonly lineChecks?: readonly TypedLineCheck[];
}

export interface TotalsRow {
  readonly label: string;
  readonly amount: string;
}

export interface TotalsPreview {
  /** The check of each line: its total text, or the message shown in its place. */
  readonly lineChecks: readonly TypedLineCheck[];
  /** The "trop grand" warning at the top of the block, or null. */
  readonly warning: string | null;
  readonly rows: readonly TotalsRow[];
  /** Sentences after the totals. */
  readonly notes: readonly string[];
  readonly chargesVat: boolean;
  /** VAT is charged, the rates are confirmed and every line's category is offered. */
  readonly vatComputed: boolean;
  /** The figures, when every line passes and the computation succeeds. */
  readonly totals: DocumentTotals | null;
}

export function totalsPreview(input: TotalsPreviewInput): TotalsPreview {
  const { editor, lines, options } = input;
  const count = lines.length;
  const lineChecks =
    input.lineChecks !== undefined && input.lineChecks.length === count ? input.lineChecks : lines.map(checkTypedLine);
  const chargesVat = options === null ? input.documentChargesVat : options.chargesVat;
  // This runs at every keystroke: one pass over the lines finds each line's
  // rate among the few offered categories and gathers the figures to total.
  const offered = chargesVat && options?.confirmed === true ? options.options : null;
  let vatComputed = offered !== null;
  const computable: TotalsLine[] = [];
  let every = true;
  for (let i = 0; i < count; i++) {
    let vatBp = 0;
    if (vatComputed && offered !== null) {
      const category = (lines[i] as PreviewLine).vatCategory;
      let found = -1;
      for (let o = 0; o < offered.length; o++) {
        if ((offered[o] as VatCategoryOptions["options"][number]).category === category) {
          found = o;
          break;
        }
      }
      if (found < 0) vatComputed = false;
      else vatBp = (offered[found] as VatCategoryOptions["options"][number]).rateBp;
    }
    const check = lineChecks[i];
    if (check?.ok) computable.push({ qtyMilli: check.qtyMilli, unitPriceCents: check.unitPriceCents, vatBp });
    else every = false;
  }
  // A category not offered: every line at rate 0, VAT not computed.
  if (!vatComputed)
    for (let i = 0; i < computable.length; i++) computable[i] = { ...(computable[i] as TotalsLine), vatBp: 0 };

  let totals: DocumentTotals | null = null;
  let warning: string | null = null;
  if (count > 0 && every) {
    try {
      totals = documentTotals(computable, vatComputed);
    } catch (error) {
      if (!isTotalTooLarge(error)) throw error;
      warning = editor === "quote" ? TOTALS_TEXTS.quoteTooLarge : TOTALS_TEXTS.invoiceTooLarge;
    }
  }

  const amount = (cents: number | undefined) => (cents === undefined ? TOTALS_TEXTS.noAmount : moneyText(cents));
  const rows: TotalsRow[] = [{ label: TOTALS_TEXTS.totalHt, amount: amount(totals?.totalHtCents) }];
  const notes: string[] = [];
  if (vatComputed) {
    for (const row of totals?.byRate ?? []) {
      rows.push({ label: `${TOTALS_TEXTS.vatRowPrefix}${rateText(row.vatBp)}`, amount: moneyText(row.vatCents) });
    }
    rows.push({ label: TOTALS_TEXTS.totalTtc, amount: amount(totals?.totalTtcCents) });
    if (editor === "invoice") notes.push(TOTALS_TEXTS.invoiceRatesOfWorks);
  } else if (chargesVat) {
    notes.push(TOTALS_TEXTS.vatPending);
  } else {
    notes.push(editor === "quote" ? TOTALS_TEXTS.quoteNoVat : TOTALS_TEXTS.invoiceNoVat);
  }
  return { lineChecks, warning, rows, notes, chargesVat, vatComputed, totals };
}
