// @vitest-environment node
// The tax rules against the vectors of testdata/taxes/, which the service's
// C++ twin (service/rules/taxes/) reads too.
import { readFileSync } from "node:fs";
import { describe, expect, it } from "vitest";
import type { Territory } from "../identifiers/territories";
import { isSafeOutsideUrl } from "../links/outside-url";
import type { Failure } from "../records/record-check";
import { rateRowCodeProblems } from "./rate-rows";
import { REFERENCE_RATES } from "./reference-rates";
import { type TaxAnswers, taxAnswersProblem } from "./tax-answers";
import type { RatePeriod, Tax } from "./tax-codes";

function readTaxVectors<T>(file: string): T {
  return JSON.parse(readFileSync(new URL(`../../../testdata/taxes/${file}`, import.meta.url), "utf8")) as T;
}

describe("shared tax vectors", () => {
  it("checks the coherence of the answers as the service does", () => {
    const { cases } = readTaxVectors<{
      cases: { comment: string; answers: TaxAnswers; confirmation: Failure | null; stored: Failure | null }[];
    }>("tax-answers.json");
    for (const c of cases) {
      expect(taxAnswersProblem(c.answers, "confirmation"), c.comment).toEqual(c.confirmation);
      expect(taxAnswersProblem(c.answers, "stored"), c.comment).toEqual(c.stored);
    }
  });

  it("checks the codes of rate rows as the service does", () => {
    const { cases } = readTaxVectors<{
      cases: {
        comment: string;
        tax: Tax;
        activityType: string;
        period: RatePeriod;
        territory: Territory;
        messages: string[];
      }[];
    }>("rate-row-codes.json");
    for (const c of cases) {
      const problems = rateRowCodeProblems(c, c.territory).map((failure) => failure.message);
      expect(problems, c.comment).toEqual(c.messages);
    }
  });

  it("holds the same reference rows, in the same order", () => {
    const { rows } = readTaxVectors<{ rows: unknown[] }>("reference-rates.json");
    expect(REFERENCE_RATES).toEqual(rows);
  });

  it("reads official addresses as the service does", () => {
    const { cases } = readTaxVectors<{ cases: { comment: string; url: string; ok: boolean }[] }>("secure-urls.json");
    for (const c of cases) expect(isSafeOutsideUrl(c.url), c.comment).toBe(c.ok);
  });
});
