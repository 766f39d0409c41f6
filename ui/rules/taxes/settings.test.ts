// @vitest-environment node
import { describe, expect, it } from "vitest";
import { checkRecord, firstFailure } from "../records/record-check";
import { DEFAULT_INVOICE_SETTINGS, INVOICE_SETTINGS } from "./invoice-settings";
import { DEFAULT_QUOTE_SETTINGS, QUOTE_SETTINGS } from "./quote-settings";

describe("quote settings", () => {
  it("defaults to 30 days, payment at invoice, no deposit, a free quote and no insurance", () => {
    expect(DEFAULT_QUOTE_SETTINGS).toEqual({
      validityDays: 30,
      paymentTerms: "Paiement à réception de facture.",
      depositBp: null,
      freeQuote: true,
      insurerName: null,
      insurancePolicy: null,
      insuranceArea: null,
    });
    expect(checkRecord(DEFAULT_QUOTE_SETTINGS, QUOTE_SETTINGS)).toEqual({ ok: true, value: DEFAULT_QUOTE_SETTINGS });
  });

  it.each([
    [{ validityDays: 1, depositBp: 1, paymentTerms: "" }, null],
    [{ validityDays: 365, depositBp: 10000, insuranceArea: "  " }, null],
    [{ validityDays: 0 }, "validityDays"],
    [{ validityDays: 366 }, "validityDays"],
    [{ depositBp: 0 }, "depositBp"],
    [{ depositBp: 10001 }, "depositBp"],
    [{ paymentTerms: "x".repeat(301) }, "paymentTerms"],
    [{ insurerName: "x".repeat(121) }, "insurerName"],
  ])("checks %o", (change, field) => {
    expect(firstFailure(checkRecord({ ...DEFAULT_QUOTE_SETTINGS, ...change }, QUOTE_SETTINGS))?.field ?? null).toBe(
      field,
    );
  });
});

describe("invoice settings", () => {
  it("defaults to 30 days with the usual penalty and discount texts", () => {
    expect(DEFAULT_INVOICE_SETTINGS).toEqual({
      paymentDays: 30,
      latePenaltyText: "Pénalités de retard : trois fois le taux d'intérêt légal",
      discountText: "néant",
      vatNumber: null,
      vatNumberConfirmed: false,
      shareCapitalCents: null,
      registration: null,
      vatOnDebits: false,
      approvedCenter: false,
    });
    expect(checkRecord(DEFAULT_INVOICE_SETTINGS, INVOICE_SETTINGS).ok).toBe(true);
  });

  it("requires a number when the VAT number is confirmed", () => {
    expect(
      firstFailure(checkRecord({ ...DEFAULT_INVOICE_SETTINGS, vatNumberConfirmed: true }, INVOICE_SETTINGS)),
    ).toEqual({
      field: "vatNumber",
      message: "numéro de TVA manquant",
    });
  });

  it.each([
    [{ paymentDays: 0, shareCapitalCents: 1 }, null],
    [{ paymentDays: 60, shareCapitalCents: 100_000_000_000 }, null],
    [{ paymentDays: 61 }, "paymentDays"],
    [{ paymentDays: -1 }, "paymentDays"],
    [{ shareCapitalCents: 0 }, "shareCapitalCents"],
    [{ shareCapitalCents: 100_000_000_001 }, "shareCapitalCents"],
    [{ latePenaltyText: " " }, "latePenaltyText"],
    [{ discountText: "x".repeat(201) }, "discountText"],
  ])("checks %o", (change, field) => {
    expect(firstFailure(checkRecord({ ...DEFAULT_INVOICE_SETTINGS, ...change }, INVOICE_SETTINGS))?.field ?? null).toBe(
      field,
    );
  });
});
