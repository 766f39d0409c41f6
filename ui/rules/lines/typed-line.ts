import { MAX_UNIT_PRICE_CENTS, MIN_QTY_MILLI } from "../amounts/bounds";
import { moneyText, parseMoney } from "../amounts/money";
import { parseQuantity } from "../amounts/quantities";
import type { Unit } from "../amounts/units";
import { lineTotalCents } from "./line-total";

/** The check of a sale line while it is typed, shared by the quote and invoice editors. */

export const LINE_MESSAGES = {
  noLabel: "Donnez une désignation.",
  wholeUnits: "Cette unité se compte en nombres entiers.",
  badQuantity: "Écrivez une quantité, par exemple 2 ou 1,5.",
  zeroQuantity: "La quantité doit être plus grande que zéro.",
  badPrice: "Écrivez le prix en euros, par exemple 90 ou 14,90.",
  priceTooHigh: "Un prix ne peut pas dépasser 1 000 000 €.",
} as const;

export interface TypedLine {
  readonly label: string;
  readonly qtyText: string;
  readonly unit: Unit;
  readonly priceText: string;
}

export type TypedLineCheck =
  | {
      readonly ok: true;
      readonly qtyMilli: number;
      readonly unitPriceCents: number;
      readonly lineTotalCents: number;
      /** "Total HT " and the money text of the line total. */
      readonly text: string;
    }
  | { readonly ok: false; readonly message: string };

/** Checks in order label, quantity, price; the first failure gives the message shown in place of the total. */
export function checkTypedLine(line: TypedLine): TypedLineCheck {
  if (line.label.trim() === "") return { ok: false, message: LINE_MESSAGES.noLabel };
  const quantity = parseQuantity(line.qtyText, line.unit);
  if ("error" in quantity) {
    return {
      ok: false,
      message: quantity.error === "UNITE_ENTIERE" ? LINE_MESSAGES.wholeUnits : LINE_MESSAGES.badQuantity,
    };
  }
  if (quantity.qtyMilli < MIN_QTY_MILLI) return { ok: false, message: LINE_MESSAGES.zeroQuantity };
  const unitPriceCents = parseMoney(line.priceText);
  if (unitPriceCents === null) return { ok: false, message: LINE_MESSAGES.badPrice };
  if (unitPriceCents > MAX_UNIT_PRICE_CENTS) return { ok: false, message: LINE_MESSAGES.priceTooHigh };
  const total = lineTotalCents(quantity.qtyMilli, unitPriceCents);
  return {
    ok: true,
    qtyMilli: quantity.qtyMilli,
    unitPriceCents,
    lineTotalCents: total,
    text: `Total HT ${moneyText(total)}`,
  };
}
