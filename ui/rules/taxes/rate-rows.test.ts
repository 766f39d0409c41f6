// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { Territory } from "../identifiers/territories";
import { checkRecord, firstFailure } from "../records/record-check";
import {
  confirmedRowsField,
  type RateRow,
  REFERENCE_RATE_ROW,
  rateRowCodeProblems,
  rateRowDescription,
} from "./rate-rows";
import { REFERENCE_RATES, referenceRatesOf } from "./reference-rates";
import type { RatePeriod, Tax } from "./tax-codes";

const OVERSEAS = "période outre-mer réservée aux cotisations URSSAF des DROM hors Mayotte";
const CODE = "code d'activité incompatible avec l'impôt";

const row: RateRow = {
  tax: "URSSAF_MICRO",
  activityType: "SERVICES_BIC",
  period: "ALL",
  rateBp: 2120,
  effectiveFrom: "2026-01-01",
  verifiedOn: "2026-12-13",
  label: "Cotisations sociales — services artisanaux ou commerciaux",
  sourceUrl: "https://www.urssaf.fr/taux",
};

describe("rateRowCodeProblems", () => {
  it.each([
    ["URSSAF_MICRO", "VENTE", "ALL", "MAYOTTE", []],
    ["URSSAF_MICRO", "VENTE", "ALL", "FR_METRO", []],
    ["URSSAF_MICRO", "VENTE", "DOM_P1", "REUNION", []],
    ["URSSAF_MICRO", "LIBERAL_CIPAV", "DOM_P3", "GUYANE", []],
    ["URSSAF_MICRO", "VENTE", "DOM_P1", "MAYOTTE", [OVERSEAS]],
    ["URSSAF_MICRO", "VENTE", "ALL", "REUNION", [OVERSEAS]],
    ["URSSAF_MICRO", "VENTE", "DOM_P2", "FR_METRO", [OVERSEAS]],
    ["CFP_MICRO", "ARTISAN", "DOM_P1", "REUNION", [OVERSEAS]],
    ["VL_MICRO", "LIBERAL_CIPAV", "ALL", "REUNION", []],
    ["TVA", "NORMAL", "ALL", "GUADELOUPE", []],
    ["TVA", "VENTE", "ALL", "FR_METRO", [CODE]],
    ["URSSAF_MICRO", "ARTISAN", "ALL", "FR_METRO", [CODE]],
    ["CFP_MICRO", "NORMAL", "ALL", "FR_METRO", [CODE]],
    ["VL_MICRO", "COMMERCANT", "DOM_P1", "MARTINIQUE", [CODE, OVERSEAS]],
  ] as [Tax, string, RatePeriod, Territory, string[]][])(
    "%s %s %s in %s",
    (tax, activityType, period, territory, messages) => {
      expect(rateRowCodeProblems({ tax, activityType, period }, territory).map((f) => f.message)).toEqual(messages);
    },
  );
});

describe("rate rows", () => {
  it.each([
    [{ rateBp: 10001 }, "rateBp", "valeur hors limites"],
    [{ rateBp: null }, "rateBp", "valeur requise"],
    [{ effectiveFrom: "1999-12-31" }, "effectiveFrom", "date attendue au format AAAA-MM-JJ, à partir de 2000"],
    [{ label: "" }, "label", "trop court"],
    [{ label: "x".repeat(301) }, "label", "trop long"],
    [{ sourceUrl: "http://www.urssaf.fr/taux" }, "sourceUrl", "format invalide"],
    [{ sourceUrl: "javascript:alert(1)" }, "sourceUrl", "format invalide"],
    [{ sourceUrl: "https://" }, "sourceUrl", "format invalide"],
    [{ sourceUrl: "https://urssaf.fr/ taux" }, "sourceUrl", "format invalide"],
    [{ sourceUrl: `https://urssaf.fr/${"a".repeat(483)}` }, "sourceUrl", "trop long"],
    [{ period: "ALL" }, "period", OVERSEAS],
  ])("refuses %o on %s in La Réunion", (change, field, message) => {
    const overseas = { ...row, period: "DOM_P2", label: "Cotisations sociales" };
    expect(firstFailure(checkRecord({ ...overseas, ...change }, rateRowDescription("REUNION")))).toEqual({
      field,
      message,
    });
  });

  it("accepts an address of exactly 500 characters", () => {
    const sourceUrl = `https://urssaf.fr/${"a".repeat(482)}`;
    expect(checkRecord({ ...row, sourceUrl }, rateRowDescription("FR_METRO")).ok).toBe(true);
  });

  it("takes at most 50 rows in a confirmation", () => {
    const field = confirmedRowsField("FR_METRO");
    expect(field.check(Array(50).fill(row)).ok).toBe(true);
    expect(field.check(Array(51).fill(row))).toEqual({ ok: false, message: "trop d'éléments" });
  });
});

describe("reference rates", () => {
  it("holds rows that obey every rule of a reference row", () => {
    for (const reference of REFERENCE_RATES) {
      expect(checkRecord(reference, REFERENCE_RATE_ROW), reference.label).toEqual({ ok: true, value: reference });
    }
    expect(checkRecord({ ...REFERENCE_RATES[0], rateBp: null }, REFERENCE_RATE_ROW).ok).toBe(true);
  });

  it("holds three overseas periods and no ALL for URSSAF services in La Réunion", () => {
    const rows = referenceRatesOf("REUNION").filter(
      (r) => r.tax === "URSSAF_MICRO" && r.activityType === "SERVICES_BIC",
    );
    expect(rows.map((r) => [r.period, r.rateBp])).toEqual([
      ["DOM_P1", 360],
      ["DOM_P2", 1060],
      ["DOM_P3", 1420],
    ]);
    expect(rows[0]?.label).toBe("Cotisations sociales — services artisanaux ou commerciaux, 1re période");
    expect(rows[2]?.label).toBe("Cotisations sociales — services artisanaux ou commerciaux, à partir de la 4e année");
  });

  it("holds the mainland and overseas rows of each tax", () => {
    const summary = (territory: Territory) =>
      referenceRatesOf(territory).map((r) => `${r.tax} ${r.activityType} ${r.period} ${r.rateBp}`);
    expect(summary("FR_METRO")).toEqual([
      "URSSAF_MICRO VENTE ALL 1230",
      "URSSAF_MICRO SERVICES_BIC ALL 2120",
      "URSSAF_MICRO LIBERAL_BNC ALL 2560",
      "URSSAF_MICRO LIBERAL_CIPAV ALL 2320",
      "CFP_MICRO ARTISAN ALL 30",
      "CFP_MICRO COMMERCANT ALL 10",
      "CFP_MICRO LIBERAL ALL 20",
      "VL_MICRO VENTE ALL 100",
      "VL_MICRO SERVICES_BIC ALL 170",
      "VL_MICRO LIBERAL_BNC ALL 220",
      "VL_MICRO LIBERAL_CIPAV ALL 220",
    ]);
    expect(summary("REUNION").filter((s) => s.startsWith("URSSAF"))).toEqual([
      "URSSAF_MICRO VENTE DOM_P1 210",
      "URSSAF_MICRO VENTE DOM_P2 620",
      "URSSAF_MICRO VENTE DOM_P3 820",
      "URSSAF_MICRO SERVICES_BIC DOM_P1 360",
      "URSSAF_MICRO SERVICES_BIC DOM_P2 1060",
      "URSSAF_MICRO SERVICES_BIC DOM_P3 1420",
      "URSSAF_MICRO LIBERAL_BNC DOM_P1 430",
      "URSSAF_MICRO LIBERAL_BNC DOM_P2 1280",
      "URSSAF_MICRO LIBERAL_BNC DOM_P3 1710",
      "URSSAF_MICRO LIBERAL_CIPAV DOM_P1 780",
      "URSSAF_MICRO LIBERAL_CIPAV DOM_P2 1160",
      "URSSAF_MICRO LIBERAL_CIPAV DOM_P3 1550",
    ]);
    expect(summary("REUNION").filter((s) => !s.startsWith("URSSAF"))).toEqual(
      summary("FR_METRO").filter((s) => !s.startsWith("URSSAF")),
    );
    expect(referenceRatesOf("MAYOTTE")).toEqual([]);
  });

  it("builds the labels from the prefixes and wordings", () => {
    const labels = REFERENCE_RATES.map((r) => r.label);
    expect(labels).toContain("Formation professionnelle — commerçant");
    expect(labels).toContain("Impôt payé avec les cotisations — professions libérales (Cipav)");
    expect(labels).toContain("Cotisations sociales — vente de marchandises");
    expect(new Set(REFERENCE_RATES.map((r) => `${r.effectiveFrom} ${r.verifiedOn}`))).toEqual(
      new Set(["2026-01-01 2026-12-13"]),
    );
  });
});
