// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { Stock } from "../../rules/records/catalogue-item";
import { stockOf } from "./catalogue-item.fixture";
import { stockLabel, stockLine } from "./stock-labels";

describe("stock labels", () => {
  it.each<[string, Stock, string, string]>([
    ["available", stockOf(12500, 2500), "Disponible : 10 m²", "ok"],
    ["sold out", stockOf(2000, 2000), "Épuisé", "neutral"],
    ["to order, by what is missing", stockOf(1000, 3500), "À commander : 2,5 m²", "pending"],
    [
      "to order, by the sellable stock when nothing says what is missing",
      { ...stockOf(1000, 3000), missingMilli: null },
      "À commander : 2 m²",
      "pending",
    ],
    ["to check", stockOf(-1000), "Stock à vérifier", "pending"],
  ])("%s", (_, stock, text, tone) => {
    expect(stockLabel(stock, "M2")).toEqual({ text, tone });
  });

  it("says what is there and what is reserved, with units", () => {
    expect(stockLine(stockOf(6000, 1000), "PIECE")).toBe("En stock 6 pièces · Réservé 1 pièce");
    expect(stockLine(stockOf(0), "LITRE")).toBe("En stock 0 litre · Réservé 0 litre");
  });
});
