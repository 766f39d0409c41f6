// @vitest-environment node
import { describe, expect, it } from "vitest";
import { TERRITORIES } from "../identifiers/territories";
import { type GaugeLimitsQuery, gaugeFillPercent, gaugeLimits } from "./gauges";
import { THRESHOLDS, thresholdsOn } from "./thresholds";

describe("thresholds", () => {
  it("holds no VAT-exemption row for GUYANE and MAYOTTE and both ceilings everywhere", () => {
    for (const territory of TERRITORIES) {
      const kinds = THRESHOLDS.filter((r) => r.territory === territory).map((r) => `${r.kind} ${r.activity}`);
      const vat = [
        "TVA_FRANCHISE_BASE VENTE",
        "TVA_FRANCHISE_MAJORE VENTE",
        "TVA_FRANCHISE_BASE SERVICES",
        "TVA_FRANCHISE_MAJORE SERVICES",
      ];
      const ceilings = ["MICRO_PLAFOND VENTE", "MICRO_PLAFOND SERVICES"];
      const expected = territory === "GUYANE" || territory === "MAYOTTE" ? ceilings : [...vat, ...ceilings];
      expect(kinds, territory).toEqual(expected);
    }
  });

  it("gives the rows in effect on a date", () => {
    expect(thresholdsOn("FR_METRO", "2024-12-31")).toEqual([]);
    expect(thresholdsOn("FR_METRO", "2025-01-01").map((r) => r.amountCents)).toEqual([
      8_500_000, 9_350_000, 3_750_000, 4_125_000,
    ]);
    expect(thresholdsOn("MAYOTTE", "2026-01-01").map((r) => [r.label, r.amountCents])).toEqual([
      ["Plafond micro-entreprise, ventes (et global)", 20_310_000],
      ["Plafond micro-entreprise, services", 8_360_000],
    ]);
    expect(new Set(THRESHOLDS.map((r) => r.verifiedOn))).toEqual(new Set(["2026-12-14"]));
  });
});

describe("gaugeLimits", () => {
  const query = (change: Partial<GaugeLimitsQuery>): GaugeLimitsQuery => ({
    family: "TVA",
    activity: "VENTE",
    territory: "FR_METRO",
    chargesVat: false,
    date: "2026-06-30",
    ...change,
  });

  it.each([
    ["VAT exemption for goods", {}, { unavailable: null, baseLimitCents: 8_500_000, majoreLimitCents: 9_350_000 }],
    [
      "VAT exemption for services",
      { activity: "SERVICES" },
      { unavailable: null, baseLimitCents: 3_750_000, majoreLimitCents: 4_125_000 },
    ],
    ["VAT exemption when VAT is charged", { chargesVat: true }, { unavailable: "NON_APPLICABLE" }],
    ["VAT exemption in Guyane", { territory: "GUYANE" }, { unavailable: "NON_APPLICABLE" }],
    ["VAT exemption before its rows", { date: "2024-12-31" }, { unavailable: "SEUIL_INCONNU" }],
    [
      "micro ceiling in Mayotte",
      { family: "MICRO", territory: "MAYOTTE" },
      { unavailable: null, baseLimitCents: 20_310_000, majoreLimitCents: null },
    ],
    [
      "micro ceiling with VAT charged",
      { family: "MICRO", activity: "SERVICES", chargesVat: true },
      { unavailable: null, baseLimitCents: 8_360_000, majoreLimitCents: null },
    ],
    ["micro ceiling before its rows", { family: "MICRO", date: "2025-12-31" }, { unavailable: "SEUIL_INCONNU" }],
  ] as const)("%s", (_, change, expected) => {
    expect(gaugeLimits(query(change))).toEqual(expected);
  });
});

describe("gaugeFillPercent", () => {
  it.each([
    [13450, 100],
    [10000, 100],
    [9999, 99],
    [150, 1],
    [99, 0],
    [0, 0],
    [-20, 0],
    [null, 0],
  ])("fills %s basis points to %i %", (ratioBp, percent) => {
    expect(gaugeFillPercent(ratioBp)).toBe(percent);
  });
});
