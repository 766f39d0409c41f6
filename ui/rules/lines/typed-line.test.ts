// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { Unit } from "../amounts/units";
import { checkTypedLine, LINE_MESSAGES } from "./typed-line";

const line = (label: string, qtyText: string, unit: Unit, priceText: string) => ({ label, qtyText, unit, priceText });

describe("checkTypedLine", () => {
  it.each([
    ["a blank label", line(" \t\n", "1", "FORFAIT", "10"), LINE_MESSAGES.noLabel],
    ["a blank label before a bad quantity and price", line("", "x", "FORFAIT", "x"), LINE_MESSAGES.noLabel],
    ["a fraction of a piece", line("Robinet", "1,5", "PIECE", "10"), LINE_MESSAGES.wholeUnits],
    ["a fraction of a forfait", line("Déplacement", "0,5", "FORFAIT", "10"), LINE_MESSAGES.wholeUnits],
    ["a quantity that is not a number", line("Pose", "deux", "HEURE", "10"), LINE_MESSAGES.badQuantity],
    ["8 digits of quantity", line("Pose", "12345678", "HEURE", "10"), LINE_MESSAGES.badQuantity],
    ["one unit above a million", line("Pose", "1000001", "HEURE", "10"), LINE_MESSAGES.badQuantity],
    ["a negative quantity", line("Pose", "-1", "HEURE", "10"), LINE_MESSAGES.badQuantity],
    ["a zero quantity", line("Pose", "0", "HEURE", "10"), LINE_MESSAGES.zeroQuantity],
    ["a zero quantity with decimals, before a bad price", line("Pose", "0,000", "KG", "x"), LINE_MESSAGES.zeroQuantity],
    ["an empty price", line("Pose", "1", "HEURE", ""), LINE_MESSAGES.badPrice],
    ["a third decimal in the price", line("Pose", "1", "HEURE", "14,905"), LINE_MESSAGES.badPrice],
    ["a price with the euro sign", line("Pose", "1", "HEURE", "14 €"), LINE_MESSAGES.badPrice],
    ["a price one cent above 1 000 000 €", line("Pose", "1", "HEURE", "1000000,01"), LINE_MESSAGES.priceTooHigh],
  ])("refuses %s", (_, typed, message) => {
    expect(checkTypedLine(typed)).toEqual({ ok: false, message });
  });

  it.each([
    ["0,125 h at 0,20 € (2,5 cents rounded up)", line("Main-d'œuvre", "0,125", "HEURE", "0,20"), 125, 20, 3, "0,03 €"],
    ["0,333 m at 1,00 €", line("Câble", "0,333", "METRE", "1"), 333, 100, 33, "0,33 €"],
    [
      "typed with spaces",
      line("Carrelage", "1 000", "M2", "1 234,5"),
      1_000_000,
      123450,
      123_450_000,
      "1 234 500,00 €",
    ],
    ["a free item", line("Geste commercial", "1", "FORFAIT", "0"), 1000, 0, 0, "0,00 €"],
    [
      "the largest quantity at the largest price",
      line("Lot", "1000000", "PIECE", "1000000"),
      1_000_000_000,
      100_000_000,
      100_000_000_000_000,
      "1 000 000 000 000,00 €",
    ],
  ])("accepts %s", (_, typed, qtyMilli, unitPriceCents, lineTotalCents, total) => {
    expect(checkTypedLine(typed)).toEqual({
      ok: true,
      qtyMilli,
      unitPriceCents,
      lineTotalCents,
      text: `Total HT ${total}`,
    });
  });
});
