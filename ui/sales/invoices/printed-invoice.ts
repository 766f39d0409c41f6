// What the printed invoice shows, as texts: the heading block, the lines,
// the deposits deducted, the totals and the closing lines. The preview and
// the issued view draw it with PrintedInvoice.tsx.

import { moneyText } from "../../rules/amounts/money";
import { quantityText } from "../../rules/amounts/quantities";
import { rateText } from "../../rules/amounts/rates";
import { isUnit, UNIT_NAMES } from "../../rules/amounts/units";
import { shortDate } from "../../rules/dates/date-texts";
import {
  clientSirenMention,
  operationDateMention,
  operationNatureMention,
  paymentDelayMention,
  purchaseOrderMention,
  quoteReferenceMention,
} from "../../rules/legal/invoice-mentions";
import { OPERATION_NATURES, type OperationNature } from "../../rules/vocabularies/sale-natures";
import { printedTexts as t } from "./invoice-texts";

export interface PrintedLine {
  readonly label: string;
  readonly total: string;
  readonly detail: string;
  readonly zero: boolean;
}

export interface PrintedAmounts {
  readonly ht: string;
  readonly vat: string | null;
  readonly ttc: string;
}

export interface PrintedDeductions {
  readonly works: PrintedAmounts;
  readonly deposits: readonly { readonly title: string; readonly amounts: PrintedAmounts }[];
  readonly unpaid: readonly string[];
}

export interface PrintedRow {
  readonly label: string;
  readonly amount: string;
  readonly strong?: boolean;
}

export interface PrintedInvoiceTexts {
  readonly heading: readonly string[];
  readonly lines: readonly PrintedLine[];
  readonly deductions: PrintedDeductions | null;
  readonly totals: readonly PrintedRow[];
  readonly closing: readonly string[];
}

type Loose = Record<string, unknown> | null | undefined;

const num = (value: unknown): number => (typeof value === "number" ? value : 0);
const text = (value: unknown): string | null => (typeof value === "string" && value !== "" ? value : null);
const list = (value: unknown): Loose[] => (Array.isArray(value) ? (value as Loose[]) : []);

export function printedInvoice(record: unknown): PrintedInvoiceTexts {
  const invoice = record as Loose;
  const kind = text(invoice?.kind) ?? "FACTURE";
  const creditNote = kind === "AVOIR";
  const signed = (cents: unknown) => moneyText(creditNote && num(cents) !== 0 ? -num(cents) : num(cents));
  const chargesVat = invoice?.chargesVat !== false;
  const vatShown = chargesVat && invoice?.vatKnown === true;

  // 1. The heading block, each line only when present.
  const client = invoice?.client as Loose;
  const heading: string[] = [text(client?.name) ?? t.noClient];
  const address = text(client?.addressLine1);
  if (address) heading.push(address);
  const town = [text(client?.postalCode), text(client?.city)].filter((part) => part !== null).join(" ");
  if (town) heading.push(town);
  const siren = text(client?.siren);
  if (client?.kind === "PROFESSIONNEL" && siren) heading.push(clientSirenMention(siren));
  const site = text(invoice?.site);
  if (site) heading.push(t.site(site));
  const date = text(invoice?.operationDate);
  if (date) heading.push(operationDateMention(date));
  const order = text(invoice?.purchaseOrder);
  if (order) heading.push(purchaseOrderMention(order));
  const quoteNumber = text((invoice?.quote as Loose)?.number);
  if (quoteNumber) heading.push(quoteReferenceMention(quoteNumber));
  const nature = invoice?.operationNature;
  if ((OPERATION_NATURES as readonly unknown[]).includes(nature)) {
    heading.push(operationNatureMention(nature as OperationNature));
  }

  // 2. The lines.
  const lines = list(invoice?.lines).map((line): PrintedLine => {
    const qty = num(line?.qtyMilli);
    const unit = isUnit(line?.unit) ? UNIT_NAMES[line.unit] : null;
    const unitName = unit ? (qty >= 2000 ? unit.plural : unit.singular) : "";
    const rate = typeof line?.vatBp === "number" && vatShown ? t.vatOf(rateText(line.vatBp)) : "";
    return {
      label: text(line?.label) ?? "",
      total: signed(line?.lineTotalCents),
      detail: `${quantityText(qty)} ${unitName} × ${signed(line?.unitPriceCents)}${t.exclTax}${rate}`,
      zero: kind === "FACTURE" && num(line?.unitPriceCents) === 0,
    };
  });

  // 3. The deposits deducted.
  const works = invoice?.worksTotals as Loose;
  const deductionList = list(invoice?.deductions);
  const amounts = (record: Loose, negate: boolean): PrintedAmounts => {
    const sign = (cents: unknown) => moneyText(negate ? -num(cents) : num(cents));
    return {
      ht: sign(record?.totalHtCents),
      vat: vatShown ? sign(record?.totalVatCents) : null,
      ttc: sign(record?.totalTtcCents),
    };
  };
  const deductions: PrintedDeductions | null =
    works && deductionList.length > 0
      ? {
          works: amounts(works, false),
          deposits: deductionList.map((deduction) => ({
            title: t.deductionOf(text(deduction?.number) ?? "", shortDate(text(deduction?.issuedOn) ?? "")),
            amounts: amounts(deduction, true),
          })),
          unpaid:
            invoice?.status === "BROUILLON"
              ? deductionList
                  .filter((deduction) => deduction?.paid !== true)
                  .map((deduction) => t.unpaidDeposit(text(deduction?.number) ?? ""))
              : [],
        }
      : null;

  // 4. The totals.
  const balance = Boolean(works);
  const totals: PrintedRow[] = [{ label: balance ? t.remainingHt : t.totalHt, amount: signed(invoice?.totalHtCents) }];
  if (vatShown) {
    for (const row of list(invoice?.byRate)) {
      totals.push({ label: t.vatRow(rateText(num(row?.vatBp))), amount: signed(row?.vatCents) });
    }
  }
  if (vatShown || !chargesVat) {
    totals.push({ label: balance ? t.remainingTtc : t.totalTtc, amount: signed(invoice?.totalTtcCents), strong: true });
  }
  const closing: string[] = [];
  if (chargesVat && !vatShown) closing.push(t.vatLater);
  if (!creditNote) closing.push(paymentDelayMention(num(invoice?.paymentDays)));

  // 5. The note, the reason of a credit note.
  const note = text(invoice?.note);
  if (note) closing.push(creditNote ? `${t.reason}${note}` : note);
  return { heading, lines, deductions, totals, closing };
}
