// What a stock says on screen: its state's label in its tone, and the line
// of what is there and what is reserved.

import { quantityWithUnit } from "../../rules/amounts/quantities";
import type { Unit } from "../../rules/amounts/units";
import type { Stock } from "../../rules/records/catalogue-item";
import { sheetTexts, stockTexts } from "./catalogue-texts";

export type StockTone = "ok" | "neutral" | "pending";

export interface StockLabel {
  readonly text: string;
  readonly tone: StockTone;
}

export function stockLabel(stock: Stock, unit: Unit): StockLabel {
  switch (stock.state) {
    case "DISPONIBLE":
      return { text: stockTexts.available(quantityWithUnit(stock.sellableMilli, unit)), tone: "ok" };
    case "EPUISE":
      return { text: stockTexts.soldOut, tone: "neutral" };
    case "A_COMMANDER":
      return {
        text: stockTexts.toOrder(quantityWithUnit(stock.missingMilli ?? -stock.sellableMilli, unit)),
        tone: "pending",
      };
    case "A_VERIFIER":
      return { text: stockTexts.toCheck, tone: "pending" };
  }
}

/** "En stock 6 pièces · Réservé 2 pièces". */
export function stockLine(stock: Stock, unit: Unit): string {
  return sheetTexts.stockLine(quantityWithUnit(stock.physicalMilli, unit), quantityWithUnit(stock.reservedMilli, unit));
}
