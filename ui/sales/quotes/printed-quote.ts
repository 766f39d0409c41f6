// The printed quote, as the preview and the signed view show it: the client
// block, the lines with their details, the totals by the VAT-shown rule, the
// payment terms (the preview only) and the note.

import { moneyText } from "../../rules/amounts/money";
import { quantityWithUnit } from "../../rules/amounts/quantities";
import { rateText } from "../../rules/amounts/rates";
import { QUOTE_MENTIONS, quoteDepositMention, quotePaymentTermsLine } from "../../rules/legal/quote-mentions";
import type { SignedQuoteRecord } from "./signed-quote-record";
import { printedTexts as t } from "./signing-texts";

export interface PrintedQuoteLine {
  readonly label: string;
  readonly total: string;
  /** "2 pièces × 289,00 € HT · TVA 20 %". */
  readonly detail: string;
  /** "0 € — à vérifier" for a line at no price. */
  readonly zeroPrice: string | null;
}

export interface PrintedQuote {
  readonly client: readonly string[];
  /** "Lieu : " and the place, line breaks kept. */
  readonly place: string | null;
  readonly lines: readonly PrintedQuoteLine[];
  /** The amount to pay is `strong`. */
  readonly totals: readonly { readonly label: string; readonly amount: string; readonly strong?: boolean }[];
  readonly notes: readonly string[];
  /** The payment terms line, in the preview only. */
  readonly terms: string | null;
  readonly note: string | null;
}

export interface TermsSettings {
  readonly paymentTerms: string;
  readonly freeQuote: boolean;
}

/** VAT shows when the company charges it and every rate is known. */
export function vatShown(quote: Pick<SignedQuoteRecord, "chargesVat" | "vatKnown">): boolean {
  return quote.chargesVat && quote.vatKnown;
}

export function printedQuote(quote: SignedQuoteRecord, settings: TermsSettings | null = null): PrintedQuote {
  const shown = vatShown(quote);
  const client = quote.client
    ? [
        quote.client.name,
        quote.client.addressLine1 ?? "",
        [quote.client.postalCode, quote.client.city].filter((part) => part).join(" "),
      ].filter((line) => line !== "")
    : [t.noClient];
  const lines = quote.lines.map((line) => ({
    label: line.label,
    total: moneyText(line.lineTotalCents),
    detail:
      `${quantityWithUnit(line.qtyMilli, line.unit)}${t.times}${moneyText(line.unitPriceCents)}${t.exclTax}` +
      (shown && line.vatBp !== null ? `${t.vat}${rateText(line.vatBp)}` : ""),
    zeroPrice: line.unitPriceCents === 0 ? t.zeroPrice : null,
  }));
  const totals: { label: string; amount: string; strong?: boolean }[] = [
    { label: t.totalHt, amount: moneyText(quote.totalHtCents) },
  ];
  if (shown) {
    for (const row of quote.byRate)
      totals.push({ label: `${t.vatRow}${rateText(row.vatBp)}`, amount: moneyText(row.vatCents) });
  }
  if (shown || !quote.chargesVat)
    totals.push({ label: t.totalTtc, amount: moneyText(quote.totalTtcCents), strong: true });
  if (quote.depositCents !== null && quote.depositBp !== null) {
    const deposit = quoteDepositMention(quote.depositBp, quote.depositCents);
    totals.push({ label: deposit.label, amount: deposit.amount });
  }
  const terms = settings ? quotePaymentTermsLine(settings) : "";
  return {
    client,
    place: quote.site ? `${t.place}${quote.site}` : null,
    lines,
    totals,
    notes: quote.chargesVat ? [] : [QUOTE_MENTIONS.vatExemption],
    terms: terms === "" ? null : terms,
    note: quote.note,
  };
}
