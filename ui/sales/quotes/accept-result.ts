// The "Stock" section shown right after an acceptance that was not already
// recorded: what was reserved, what is to order, and the folder opened.

import { quantityWithUnit } from "../../rules/amounts/quantities";
import { isUnit } from "../../rules/amounts/units";
import { signedTexts as t } from "./signing-texts";

export interface StockSection {
  readonly reserved: string | null;
  readonly toOrder: readonly string[];
  readonly folderId: string | null;
}

type Loose = Record<string, unknown>;

const quantity = (qtyMilli: unknown, unit: unknown): string =>
  quantityWithUnit(typeof qtyMilli === "number" ? qtyMilli : 0, isUnit(unit) ? unit : "PIECE");

const itemsOf = (value: unknown): Loose[] =>
  Array.isArray(value) ? value.filter((item): item is Loose => typeof item === "object" && item !== null) : [];

/** The section, or null when there is none to show (no result, or an acceptance already recorded). */
export function stockSection(result: unknown): StockSection | null {
  if (typeof result !== "object" || result === null) return null;
  const r = result as Loose;
  if (r.alreadyAccepted !== false) return null;
  const reserved = itemsOf(r.reserved).map(
    (item) => `${String(item.label ?? "")}${" × "}${quantity(item.qtyMilli, item.unit)}`,
  );
  return {
    reserved: reserved.length > 0 ? `${t.reserved}${reserved.join(", ")}.` : null,
    toOrder: itemsOf(r.toOrder).map(
      (item) => `${t.toOrder}${String(item.label ?? "")} × ${quantity(item.missingMilli, item.unit)}`,
    ),
    folderId: typeof r.folderId === "string" ? r.folderId : null,
  };
}
