// @vitest-environment node
import { describe, expect, it } from "vitest";
import { depositChoices, parseValidity } from "./quote-conditions";
import { settingsRecord } from "./quote-settings-form";

describe("the validity of a quote", () => {
  it.each([
    ["1", 1],
    ["30", 30],
    ["365", 365],
    ["007", 7],
    ["0", null],
    ["366", null],
    ["1000", null],
    ["", null],
    ["3O", null],
    [" 30", null],
    ["-5", null],
    ["1,5", null],
  ])("%j reads as %j", (text, days) => {
    expect(parseValidity(text)).toBe(days);
  });
});

describe("the deposit choices", () => {
  it.each([
    [null, ["Aucun", "20 %", "30 %", "40 %", "50 %"]],
    [3000, ["Aucun", "20 %", "30 %", "40 %", "50 %"]],
    [2500, ["Aucun", "20 %", "30 %", "40 %", "50 %", "25 %"]],
    [1250, ["Aucun", "20 %", "30 %", "40 %", "50 %", "12,50 %"]],
  ])("holding %j", (held, texts) => {
    expect(depositChoices(held).map((choice) => choice.text)).toEqual(texts);
    expect(depositChoices(held).some((choice) => choice.value === held)).toBe(true);
  });
});

describe("the quote settings sent", () => {
  const form = {
    validity: "45",
    depositBp: 3000,
    paymentTerms: "  Paiement à 30 jours.  ",
    freeQuote: false,
    insurerName: "Mutuelle",
    insurancePolicy: "  ",
    insuranceArea: "",
  };
  it("is the whole record: validity as a number, terms trimmed, emptied texts null", () => {
    expect(settingsRecord(form)).toEqual({
      validityDays: 45,
      paymentTerms: "Paiement à 30 jours.",
      depositBp: 3000,
      freeQuote: false,
      insurerName: "Mutuelle",
      insurancePolicy: null,
      insuranceArea: null,
    });
  });
  it("is not sent with a validity outside 1 to 365 days", () => {
    expect(settingsRecord({ ...form, validity: "0" })).toBeNull();
  });
});
