// @vitest-environment node
import { describe, expect, it } from "vitest";
import { article } from "./catalogue-item.fixture";
import { checkItemForm, formOf, type ItemForm, priceLabel } from "./item-form";

const valid: ItemForm = { ...formOf(undefined, "NORMAL"), label: "Porte", priceText: "289" };

describe("the sheet's checks", () => {
  // Each case breaks one more thing than the previous, so the first failing check wins.
  it.each<[string, Partial<ItemForm>, string]>([
    ["an empty name", { label: "  ", priceText: "x", vatCategory: null, restockText: "abc" }, "Donnez un nom."],
    [
      "a sale price that does not read",
      { priceText: "14,905", vatCategory: null, restockText: "abc" },
      "Écrivez les prix en euros, par exemple 90 ou 14,90.",
    ],
    [
      "a purchase price typed that does not read",
      { purchaseText: "3 €", vatCategory: null, restockText: "abc" },
      "Écrivez les prix en euros, par exemple 90 ou 14,90.",
    ],
    [
      "a price above 1 000 000 €",
      { priceText: "1000000,01", vatCategory: null, restockText: "abc" },
      "Un prix ne peut pas dépasser 1 000 000 €.",
    ],
    [
      "a purchase price above 1 000 000 €",
      { purchaseText: "9999999", vatCategory: null, restockText: "abc" },
      "Un prix ne peut pas dépasser 1 000 000 €.",
    ],
    ["no VAT category", { vatCategory: null, restockText: "abc" }, "Choisissez le taux de TVA."],
    ["a delay that is not a number", { restockText: "abc" }, "Le délai pour en recevoir s'écrit en jours, de 0 à 120."],
    ["a delay above 120 days", { restockText: "121" }, "Le délai pour en recevoir s'écrit en jours, de 0 à 120."],
    ["a delay with decimals", { restockText: "1,5" }, "Le délai pour en recevoir s'écrit en jours, de 0 à 120."],
  ])("%s", (_, change, message) => {
    expect(checkItemForm({ ...valid, ...change })).toEqual({ ok: false, message });
  });

  it("accepts the bounds: 1 000 000 €, 0 and 120 days, an empty purchase price", () => {
    for (const change of [
      { priceText: "1 000 000" },
      { restockText: "0" },
      { restockText: " 120 " },
      { purchaseText: " " },
    ]) {
      expect(checkItemForm({ ...valid, ...change }).ok).toBe(true);
    }
  });
});

describe("the item sent", () => {
  it("trims the label and reference, and reads the prices and the delay", () => {
    const checked = checkItemForm({
      ...valid,
      label: "  Porte chêne ",
      reference: " POR-1 ",
      priceText: "1 234,5",
      purchaseText: "800",
      restockText: "12",
      durationMinutes: 90,
      onRequestLink: true,
    });
    expect(checked).toEqual({
      ok: true,
      item: {
        kind: "ARTICLE",
        label: "Porte chêne",
        reference: "POR-1",
        unit: "PIECE",
        unitPriceCents: 123450,
        purchasePriceCents: 80000,
        vatCategory: "NORMAL",
        onRequestLink: true,
        restockDays: 12,
        durationMinutes: 90,
      },
    });
  });

  it.each<[string, Partial<ItemForm>, Partial<Record<string, unknown>>]>([
    ["a service has no delay, whatever was typed", { kind: "PRESTATION", restockText: "abc" }, { restockDays: null }],
    ["hours have no usual length", { unit: "HEURE", durationMinutes: 60 }, { durationMinutes: null }],
    ["days have no usual length", { unit: "JOUR", durationMinutes: 480 }, { durationMinutes: null }],
    ["a flat rate keeps its usual length", { unit: "FORFAIT", durationMinutes: 45 }, { durationMinutes: 45 }],
    ["an empty reference is none", { reference: "   " }, { reference: null }],
    ["an empty purchase price is none", { purchaseText: "" }, { purchasePriceCents: null }],
  ])("%s", (_, change, expected) => {
    const checked = checkItemForm({ ...valid, ...change });
    expect(checked.ok && checked.item).toMatchObject(expected);
  });
});

describe("the sheet's form", () => {
  it("starts from the item, its prices as input text", () => {
    expect(formOf(article({ unitPriceCents: 1490, purchasePriceCents: null, restockDays: 0 }), null)).toMatchObject({
      priceText: "14,90",
      purchaseText: "",
      restockText: "0",
      vatCategory: null,
    });
    expect(formOf(undefined, "NORMAL")).toMatchObject({ kind: "ARTICLE", unit: "PIECE", priceText: "" });
  });

  it.each([
    ["PIECE", "Prix de vente HT (€) par pièce"],
    ["M2", "Prix de vente HT (€) par m²"],
    ["FORFAIT", "Prix de vente HT (€)"],
  ] as const)("labels the price of %s", (unit, label) => {
    expect(priceLabel(unit)).toBe(label);
  });
});
