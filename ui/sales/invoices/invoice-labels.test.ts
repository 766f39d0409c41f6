import { describe, expect, it } from "vitest";
import {
  delayChoices,
  documentName,
  fullStateLabel,
  listPrefix,
  natureLabel,
  type StateFacts,
  shortStateLabel,
} from "./invoice-labels";

const issued = (facts: Partial<StateFacts>): StateFacts => ({
  kind: "FACTURE",
  status: "EMISE",
  state: "A_PAYER",
  ...facts,
});

describe("fullStateLabel", () => {
  it.each([
    ["a draft, whatever else", { status: "BROUILLON", kind: "AVOIR", state: "PAYEE" }, "Brouillon", "neutral"],
    ["a credit note", { kind: "AVOIR", creditedInvoiceNumber: "F-2026-0004" }, "Avoir sur F-2026-0004", "neutral"],
    ["a credit note without its invoice", { kind: "AVOIR" }, "Avoir", "neutral"],
    ["late", { state: "EN_RETARD", dueOn: "2026-03-05" }, "En retard depuis le 05/03", "pending"],
    ["late without date", { state: "EN_RETARD" }, "En retard", "pending"],
    ["paid", { state: "PAYEE", paidOn: "2026-04-01", dueOn: "2026-03-05" }, "Payée le 01/04", "ok"],
    ["paid without date", { state: "PAYEE" }, "Payée", "ok"],
    [
      "cancelled",
      { state: "ANNULEE_PAR_AVOIR", cancelledBy: "A-2026-0001" },
      "Annulée par l'avoir A-2026-0001",
      "neutral",
    ],
    ["cancelled without number", { state: "ANNULEE_PAR_AVOIR" }, "Annulée par un avoir", "neutral"],
    ["overpaid", { state: "A_REMBOURSER" }, "Trop payé : à rembourser au client", "pending"],
    ["to pay", { dueOn: "2026-12-31" }, "À payer avant le 31/12", "pending"],
    ["to pay without date", {}, "À payer", "pending"],
  ])("%s", (_, facts, text, tone) => {
    expect(fullStateLabel(issued(facts as Partial<StateFacts>))).toEqual({ text, tone });
  });
});

describe("shortStateLabel", () => {
  it.each([
    ["BROUILLON", null, "Brouillon", "neutral"],
    ["EMISE", "PAYEE", "Payé", "ok"],
    ["EMISE", "EN_RETARD", "En retard", "pending"],
    ["EMISE", "ANNULEE_PAR_AVOIR", "Annulé par un avoir", "neutral"],
    ["EMISE", "A_REMBOURSER", "Trop payé : à rembourser", "pending"],
    ["EMISE", "A_PAYER", "À payer", "pending"],
  ])("%s %s", (status, state, text, tone) => {
    expect(shortStateLabel({ status, state })).toEqual({ text, tone });
  });
});

describe("names and prefixes", () => {
  it.each([
    ["AVOIR", 0, false, "Avoir", null],
    ["ACOMPTE", 0, false, "Facture d'acompte", "Acompte"],
    ["FACTURE", 2, true, "Facture de solde", "Solde"],
    ["FACTURE", 0, false, "Facture", null],
  ])("%s with %i deductions", (kind, deductions, balance, name, prefix) => {
    expect(documentName(kind, deductions)).toBe(name);
    expect(listPrefix(kind, balance)).toBe(prefix);
  });

  it("labels natures", () => {
    expect(natureLabel("BIEN")).toBe("Fourniture");
    expect(natureLabel("SERVICE")).toBe("Main-d'œuvre / service");
  });
});

describe("delayChoices", () => {
  it.each([
    [30, [0, 15, 30, 45, 60]],
    [20, [0, 15, 20, 30, 45, 60]],
    [61, [0, 15, 30, 45, 60]],
    [0, [0, 15, 30, 45, 60]],
  ])("around %i days", (current, days) => {
    expect(delayChoices(current).map((c) => c.days)).toEqual(days);
  });

  it("reads À réception, then days", () => {
    expect(delayChoices(20).map((c) => c.text)).toEqual([
      "À réception",
      "15 jours",
      "20 jours",
      "30 jours",
      "45 jours",
      "60 jours",
    ]);
  });
});
