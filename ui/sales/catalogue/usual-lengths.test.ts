// @vitest-environment node
import { describe, expect, it } from "vitest";
import { offersUsualLength, usualLengthChoices, usualLengthLabel, usualLengthText } from "./usual-lengths";

describe("usual lengths", () => {
  it("lists the choices with the item's own value in increasing order", () => {
    expect(usualLengthChoices(null)).toEqual([15, 30, 45, 60, 90, 120, 180, 240, 480]);
    expect(usualLengthChoices(90)).toEqual([15, 30, 45, 60, 90, 120, 180, 240, 480]);
    expect(usualLengthChoices(20)).toEqual([15, 20, 30, 45, 60, 90, 120, 180, 240, 480]);
    expect(usualLengthChoices(1440)).toEqual([15, 30, 45, 60, 90, 120, 180, 240, 480, 1440]);
  });

  it.each([
    [15, "15 min"],
    [45, "45 min"],
    [60, "1 h"],
    [90, "1 h 30"],
    [120, "2 h"],
    [125, "2 h 05"],
    [480, "8 h"],
  ])("writes %i minutes as %s", (minutes, text) => {
    expect(usualLengthText(minutes)).toBe(text);
  });

  it.each([
    ["PIECE", true, "Durée habituelle pour 1 pièce (facultatif)"],
    ["M2", true, "Durée habituelle pour 1 m² (facultatif)"],
    ["FORFAIT", true, "Durée habituelle (facultatif)"],
    ["HEURE", false, null],
    ["JOUR", false, null],
  ] as const)("for %s", (unit, offered, label) => {
    expect(offersUsualLength(unit)).toBe(offered);
    if (label !== null) expect(usualLengthLabel(unit)).toBe(label);
  });
});
