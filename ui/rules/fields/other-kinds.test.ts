import { describe, expect, it } from "vitest";
import { instant } from "../dates/instant";
import { countryCode } from "../identifiers/country-code";
import { type CheckCase, expectedOutcome, readVectors } from "../testing/read-vectors";
import { rateBp } from "./basic-kinds";
import { clockMinutes, clockTime } from "./clock-time";
import { emailAddress, optionalEmailAddress } from "./email-address";
import type { FieldKind } from "./field-check";
import { loginCode } from "./login-code";
import { sha256, uuid } from "./record-identifiers";

const KINDS: Readonly<Record<string, FieldKind<unknown>>> = {
  EmailAddress: emailAddress,
  OptionalEmailAddress: optionalEmailAddress,
  LoginCode: loginCode,
  ClockTime: clockTime,
  RateBp: rateBp,
  Uuid: uuid,
  Sha256: sha256,
  Instant: instant,
  CountryCode: countryCode,
};

describe.each(["email.json", "other-fields.json"])("field kinds of %s (shared vectors)", (file) => {
  const { cases } = readVectors<{ cases: CheckCase[] }>(file);
  it.each(cases)("$kind: $comment", (c) => {
    const kind = KINDS[c.kind];
    if (!kind) throw new Error(`unknown kind ${c.kind}`);
    expect(kind.check(c.input)).toEqual(expectedOutcome(c));
  });
});

describe("clock minutes", () => {
  it.each([
    ["00:00", 0],
    ["09:30", 570],
    ["23:59", 1439],
    ["24:00", null],
  ])("%s is %s minutes after midnight", (time, minutes) => {
    expect(clockMinutes(time)).toBe(minutes);
  });
});
