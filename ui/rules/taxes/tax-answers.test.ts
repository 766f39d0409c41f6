// @vitest-environment node
import { describe, expect, it } from "vitest";
import { firstFailure } from "../records/record-check";
import { checkTaxAnswers, type TaxAnswers, taxAnswersProblem } from "./tax-answers";

const micro: TaxAnswers = {
  territory: "FR_METRO",
  isMicro: true,
  microActivity: "VENTE",
  cfpCategory: "COMMERCANT",
  vlOption: false,
  activityStart: "2024-05-02",
  chargesVat: "NO",
  declarationPeriod: "TRIMESTRIELLE",
  secondMicroActivity: null,
};
const company: TaxAnswers = {
  ...micro,
  isMicro: false,
  microActivity: null,
  cfpCategory: null,
  vlOption: null,
  declarationPeriod: null,
  chargesVat: "YES",
};

const MICRO = "réponses micro-entrepreneur incohérentes";
const SECOND = "deuxième activité incohérente";
const RHYTHM = "rythme de déclaration incohérent";

describe("taxAnswersProblem", () => {
  it.each([
    ["a micro-enterprise with its three answers", micro],
    ["goods with a second activity of services", { ...micro, secondMicroActivity: "SERVICES_BIC" }],
    [
      "services with a second activity of goods",
      { ...micro, microActivity: "LIBERAL_BNC", secondMicroActivity: "VENTE" },
    ],
    ["a company without micro answers", company],
    ["a micro-enterprise that does not know about VAT", { ...micro, chargesVat: "UNKNOWN" }],
  ] as const)("accepts %s", (_, answers) => {
    expect(taxAnswersProblem(answers, "confirmation")).toBeNull();
    expect(taxAnswersProblem(answers, "stored")).toBeNull();
  });

  it.each([
    ["a micro-enterprise without training category", { ...micro, cfpCategory: null }, MICRO, "microActivity"],
    ["a micro-enterprise without the income-tax answer", { ...micro, vlOption: null }, MICRO, "microActivity"],
    ["a company with a micro activity", { ...company, microActivity: "VENTE" }, MICRO, "microActivity"],
    ["a company with the income-tax option", { ...company, vlOption: false }, MICRO, "microActivity"],
    ["goods twice", { ...micro, secondMicroActivity: "VENTE" }, SECOND, "secondMicroActivity"],
    [
      "two service activities",
      { ...micro, microActivity: "SERVICES_BIC", secondMicroActivity: "LIBERAL_BNC" },
      SECOND,
      "secondMicroActivity",
    ],
    ["a company with a second activity", { ...company, secondMicroActivity: "VENTE" }, SECOND, "secondMicroActivity"],
    [
      "micro answers broken before the second activity",
      { ...company, microActivity: "VENTE", secondMicroActivity: "VENTE" },
      MICRO,
      "microActivity",
    ],
    ["a company with a rhythm", { ...company, declarationPeriod: "MENSUELLE" }, RHYTHM, "declarationPeriod"],
  ] as const)("refuses %s", (_, answers, message, field) => {
    expect(taxAnswersProblem(answers, "confirmation")).toEqual({ field, message });
    expect(taxAnswersProblem(answers, "stored")).toEqual({ field, message });
  });

  it("refuses a micro-enterprise without rhythm at confirmation only", () => {
    const incomplete = { ...micro, declarationPeriod: null };
    expect(taxAnswersProblem(incomplete, "confirmation")).toEqual({ field: "declarationPeriod", message: RHYTHM });
    expect(taxAnswersProblem(incomplete, "stored")).toBeNull();
  });
});

describe("checkTaxAnswers", () => {
  it("cleans and passes coherent answers", () => {
    expect(checkTaxAnswers(micro, "confirmation")).toEqual({ ok: true, value: micro });
  });

  it.each([
    [{ territory: "CORSE" }, "territory", "valeur hors liste"],
    [{ activityStart: "1899-12-31" }, "activityStart", "date attendue au format AAAA-MM-JJ, à partir de 1900"],
    [{ microActivity: "COMMERCE" }, "microActivity", "valeur hors liste"],
    [{ chargesVat: true }, "chargesVat", "valeur hors liste"],
    [{ secondMicroActivity: "VENTE" }, "secondMicroActivity", SECOND],
  ])("refuses %o on %s", (change, field, message) => {
    expect(firstFailure(checkTaxAnswers({ ...micro, ...change }, "stored"))).toEqual({ field, message });
  });
});
