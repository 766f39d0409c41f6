import { describe, expect, it } from "vitest";
import { checkDeposit, type DepositFacts, type DepositForm, depositFormOf, liveDepositCents } from "./deposit-form";

const facts: DepositFacts = {
  mode: "POURCENTAGE",
  value: null,
  quoteDepositBp: null,
  quoteTotalTtcCents: 100_001,
  alreadyRequestedCents: 0,
  remainingCents: 100_001,
  totalTtcCents: 0,
};
const form = (patch: Partial<DepositForm>): DepositForm => ({
  mode: "POURCENTAGE",
  percentage: "",
  amount: "",
  operationDate: "2026-03-02",
  ...patch,
});

describe("checkDeposit", () => {
  it.each([
    ["12,5", { value: 1250 }],
    ["100", { value: 10_000 }],
    ["0,01", { value: 1 }],
    ["0", { problem: "Indiquez un pourcentage entre 0 et 100." }],
    ["100,01", { problem: "Indiquez un pourcentage entre 0 et 100." }],
    ["", { problem: "Indiquez un pourcentage entre 0 et 100." }],
    ["trente", { problem: "Indiquez un pourcentage entre 0 et 100." }],
  ])("a percentage typed %s", (typed, expected) => {
    const checked = checkDeposit(form({ percentage: typed }));
    if ("problem" in expected) expect(checked).toEqual(expected);
    else expect(checked).toEqual({ mode: "POURCENTAGE", value: expected.value, operationDate: "2026-03-02" });
  });

  it.each([
    ["150,50", 15_050],
    ["150", 15_000],
    ["0", null],
    ["", null],
  ])("an amount typed %s", (typed, cents) => {
    const checked = checkDeposit(form({ mode: "MONTANT", amount: typed }));
    expect(checked).toEqual(
      cents === null
        ? { problem: "Indiquez un montant en euros, par exemple 150 ou 150,50." }
        : { mode: "MONTANT", value: cents, operationDate: "2026-03-02" },
    );
  });

  it("asks the date last, and sends no value for the quote's rate", () => {
    expect(checkDeposit(form({ percentage: "0", operationDate: "" }))).toEqual({
      problem: "Indiquez un pourcentage entre 0 et 100.",
    });
    expect(checkDeposit(form({ percentage: "30", operationDate: "2026-03" }))).toEqual({
      problem: "Indiquez la date de l'acompte.",
    });
    expect(checkDeposit(form({ mode: "DEVIS", percentage: "abc" }))).toEqual({
      mode: "DEVIS",
      value: null,
      operationDate: "2026-03-02",
    });
  });
});

describe("liveDepositCents", () => {
  it("takes 40 % of 1 000,01 € as 400,00 € (half up)", () => {
    expect(liveDepositCents(form({ percentage: "40" }), facts)).toBe(40_000);
  });

  it.each([
    [form({ percentage: "0" }), null],
    [form({ percentage: "100,01" }), null],
    [form({ mode: "MONTANT", amount: "150,5" }), 15_050],
    [form({ mode: "MONTANT", amount: "0" }), null],
    [form({ mode: "DEVIS" }), null],
  ])("%o", (typed, cents) => {
    expect(liveDepositCents(typed, facts)).toBe(cents);
  });

  it("shows the draft's own total once it is stored in the quote's mode", () => {
    expect(liveDepositCents(form({ mode: "DEVIS" }), { ...facts, mode: "DEVIS", totalTtcCents: 30_000 })).toBe(30_000);
  });
});

describe("depositFormOf", () => {
  it("prefills only the stored mode's field, 15050 reading 150,5", () => {
    expect(depositFormOf({ ...facts, mode: "MONTANT", value: 15_050 }, "2026-03-02")).toEqual({
      mode: "MONTANT",
      percentage: "",
      amount: "150,5",
      operationDate: "2026-03-02",
    });
    expect(depositFormOf({ ...facts, mode: "POURCENTAGE", value: 1250 }, null).percentage).toBe("12,5");
  });
});
