import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { isKnownTimeZone } from "../dates/time-zone";
import { readVectors } from "../testing/read-vectors";
import { activityCode, normalizeActivityCode } from "./activity-code";
import { legalFormLabel } from "./legal-forms";
import { isCorsica, territoryOfPostalCode } from "./postal-code";
import { isValidSiren, optionalSiren } from "./siren";
import { normalizeSiret, siret } from "./siret";
import { TERRITORIES, TERRITORY_TIME_ZONES } from "./territories";
import { optionalVatNumber } from "./vat-number";

type Outcome = { comment: string; input: unknown } & ({ ok: true; value: unknown } | { ok: false; message: string });
const outcome = (c: Outcome) => (c.ok ? { ok: true, value: c.value } : { ok: false, message: c.message });

describe("SIRET and SIREN (shared vectors)", () => {
  const vectors = readVectors<{ siret: Outcome[]; siren: Outcome[] }>("siret-siren.json");

  it.each(vectors.siret)("SIRET: $comment", (c) => {
    expect(siret.check(c.input)).toEqual(outcome(c));
  });

  it.each(vectors.siren)("SIREN: $comment", (c) => {
    expect(optionalSiren.check(c.input)).toEqual(outcome(c));
  });

  it("finds every single-digit typing error outside La Poste's numbers", () => {
    fc.assert(
      fc.property(fc.integer({ min: 0, max: 13 }), fc.integer({ min: 1, max: 9 }), (position, shift) => {
        const valid = "73282932000074";
        const digit = (Number(valid[position]) + shift) % 10;
        const typo = valid.slice(0, position) + digit + valid.slice(position + 1);
        expect(normalizeSiret(typo)).toBeNull();
      }),
    );
  });

  it("keeps the SIREN of a valid SIRET valid", () => {
    expect(isValidSiren("732829320")).toBe(true);
    expect(normalizeSiret("73282932000074")?.slice(0, 9)).toBe("732829320");
  });
});

describe("VAT numbers (shared vectors)", () => {
  const { cases } = readVectors<{ cases: Outcome[] }>("vat-numbers.json");
  it.each(cases)("$comment", (c) => {
    expect(optionalVatNumber.check(c.input)).toEqual(outcome(c));
  });
});

describe("postal codes (shared vectors)", () => {
  const { cases } = readVectors<{
    cases: { comment: string; postalCode: string; territory: string | null; corsica: boolean }[];
  }>("postal-codes.json");
  it.each(cases)("$postalCode ($comment)", (c) => {
    expect(territoryOfPostalCode(c.postalCode)).toBe(c.territory);
    expect(isCorsica(c.postalCode)).toBe(c.corsica);
  });
});

describe("territories", () => {
  it("each have a time zone the platform knows", () => {
    for (const territory of TERRITORIES) expect(isKnownTimeZone(TERRITORY_TIME_ZONES[territory])).toBe(true);
  });
});

describe("activity codes (shared vectors)", () => {
  const { cases } = readVectors<{ cases: { comment: string; code: string; normalized: string | null }[] }>(
    "activity-codes.json",
  );
  it.each(cases)("$code ($comment)", (c) => {
    expect(normalizeActivityCode(c.code)).toBe(c.normalized);
    expect(activityCode.check(c.code).ok).toBe(c.normalized !== null);
  });
});

describe("legal forms (shared vectors)", () => {
  const { cases } = readVectors<{ cases: { code: string; label: string }[] }>("legal-forms.json");
  it.each(cases)("$code reads $label", (c) => {
    expect(legalFormLabel(c.code)).toBe(c.label);
  });
});
