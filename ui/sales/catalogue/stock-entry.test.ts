// @vitest-environment node
import { describe, expect, it } from "vitest";
import { entryRefusal, recountDifference } from "./stock-entry";

const WHOLE = "Cette unité se compte en nombres entiers.";
const BAD = "Écrivez une quantité, par exemple 10 ou 12,5.";

describe("stock entries", () => {
  it.each([
    ["10", "PIECE", "reception", null],
    ["12,5", "KG", "reception", null],
    ["1,5", "PIECE", "reception", WHOLE],
    ["1,5", "FORFAIT", "recount", WHOLE],
    ["dix", "PIECE", "reception", BAD],
    ["-3", "KG", "recount", BAD],
    ["1,2345", "KG", "reception", BAD],
    ["12345678", "PIECE", "reception", BAD],
    ["", "PIECE", "recount", BAD],
    ["0", "PIECE", "reception", BAD],
    ["0", "PIECE", "recount", null],
  ] as const)("%s in %s for a %s", (text, unit, mode, refusal) => {
    expect(entryRefusal(text, unit, mode)).toBe(refusal);
  });

  it.each([
    ["7", 10000, "Écart : -3 pièces"],
    ["12", 10000, "Écart : +2 pièces"],
    ["11", 10000, "Écart : +1 pièce"],
    ["10", 10000, "Écart : 0 pièce"],
    ["0", -2000, "Écart : +2 pièces"],
    ["1,5", 10000, null],
    ["sept", 10000, null],
  ])("a recount of %s against %i thousandths", (text, physical, difference) => {
    expect(recountDifference(text, "PIECE", physical)).toBe(difference);
  });
});
