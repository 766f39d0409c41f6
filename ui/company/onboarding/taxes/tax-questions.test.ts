// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { TaxAnswers } from "../../../rules/taxes/tax-answers";
import {
  activityStartLabel,
  initialTaxForm,
  type TaxForm,
  taxAnswersOf,
  visibleQuestions,
  withActivity,
} from "./tax-questions";

const blank = initialTaxForm(null, { territory: null, activityStart: null });
const micro: TaxForm = {
  territory: "FR_METRO",
  isMicro: true,
  microActivity: "SERVICES_BIC",
  secondActivity: "none",
  declarationPeriod: "TRIMESTRIELLE",
  cfpCategory: "ARTISAN",
  vlOption: false,
  activityStart: "",
  chargesVat: "NO",
};
const microAnswers: TaxAnswers = {
  territory: "FR_METRO",
  isMicro: true,
  microActivity: "SERVICES_BIC",
  cfpCategory: "ARTISAN",
  vlOption: false,
  activityStart: null,
  chargesVat: "NO",
  declarationPeriod: "TRIMESTRIELLE",
  secondMicroActivity: null,
};

describe("visibleQuestions", () => {
  it.each<[string, Partial<TaxForm>, string[]]>([
    ["before the micro answer", {}, ["territory", "micro", "vat"]],
    ["a company that is not micro", { isMicro: false }, ["territory", "micro", "vat"]],
    [
      "a micro-enterprise before its activity",
      { isMicro: true },
      ["territory", "micro", "activity", "rhythm", "category", "incomeTax", "activityStart", "vat"],
    ],
    [
      "selling goods: services too?",
      { isMicro: true, microActivity: "VENTE" },
      ["territory", "micro", "activity", "servicesToo", "rhythm", "category", "incomeTax", "activityStart", "vat"],
    ],
    [
      "another activity: goods too?",
      { isMicro: true, microActivity: "LIBERAL_BNC" },
      ["territory", "micro", "activity", "goodsToo", "rhythm", "category", "incomeTax", "activityStart", "vat"],
    ],
  ])("%s", (_, change, questions) => expect(visibleQuestions({ ...blank, ...change })).toEqual(questions));

  it("marks the start of activity optional except in La Réunion", () => {
    expect(activityStartLabel("FR_METRO")).toBe("Date de début d'activité (facultatif)");
    expect(activityStartLabel(null)).toBe("Date de début d'activité (facultatif)");
    expect(activityStartLabel("REUNION")).toBe("Date de début d'activité");
  });

  it("clears the second activity when the activity changes", () => {
    const goods = { ...micro, microActivity: "VENTE" as const, secondActivity: "SERVICES_BIC" as const };
    expect(withActivity(goods, "LIBERAL_BNC").secondActivity).toBeNull();
    expect(withActivity(goods, "VENTE").secondActivity).toBe("SERVICES_BIC");
  });
});

describe("taxAnswersOf", () => {
  it.each<[string, TaxForm, TaxAnswers | null]>([
    ["a micro-enterprise with one activity", micro, microAnswers],
    [
      "goods and services, with a start and the income-tax option",
      { ...micro, microActivity: "VENTE", secondActivity: "SERVICES_BIC", vlOption: true, activityStart: "2024-03-01" },
      {
        ...microAnswers,
        microActivity: "VENTE",
        secondMicroActivity: "SERVICES_BIC",
        vlOption: true,
        activityStart: "2024-03-01",
      },
    ],
    [
      "a non-micro sends the micro answers as null, whatever was typed before",
      { ...micro, isMicro: false, chargesVat: "YES", activityStart: "2024-03-01" },
      {
        territory: "FR_METRO",
        isMicro: false,
        microActivity: null,
        cfpCategory: null,
        vlOption: null,
        activityStart: null,
        chargesVat: "YES",
        declarationPeriod: null,
        secondMicroActivity: null,
      },
    ],
    ["no territory", { ...micro, territory: null }, null],
    ["no VAT answer", { ...micro, chargesVat: null }, null],
    ["no answer about a second activity", { ...micro, secondActivity: null }, null],
    ["no rhythm", { ...micro, declarationPeriod: null }, null],
    ["no income-tax answer", { ...micro, vlOption: null }, null],
    [
      "a micro-enterprise of La Réunion may leave its start empty here",
      { ...micro, territory: "REUNION" },
      { ...microAnswers, territory: "REUNION" },
    ],
  ])("%s", (_, form, answers) => expect(taxAnswersOf(form)).toEqual(answers));
});

describe("initialTaxForm", () => {
  it("starts from the previous answers, a single activity reading none", () => {
    expect(initialTaxForm(microAnswers, { territory: "REUNION", activityStart: "2020-01-01" })).toEqual(micro);
    expect(taxAnswersOf(initialTaxForm(microAnswers, { territory: null, activityStart: null }))).toEqual(microAnswers);
  });

  it("otherwise starts from the controller's territory and start of activity", () => {
    expect(initialTaxForm(null, { territory: "REUNION", activityStart: "2024-06-15" })).toMatchObject({
      territory: "REUNION",
      activityStart: "2024-06-15",
      isMicro: null,
    });
    // Only the two territories of the question can be preselected.
    expect(initialTaxForm(null, { territory: "GUADELOUPE", activityStart: null }).territory).toBeNull();
  });
});
