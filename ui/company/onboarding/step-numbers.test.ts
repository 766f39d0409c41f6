// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { Step } from "./onboarding-state";
import { stepLine } from "./step-numbers";

describe("stepLine", () => {
  it.each<[Step, boolean, string | null]>([
    ["IDENTITY", false, "Étape 1 sur 6"],
    ["TRADE_PACK", false, "Étape 2 sur 6"],
    ["TAXES", false, "Étape 3 sur 6"],
    ["ACCOUNTANT", false, "Étape 4 sur 6"],
    ["MEMORY", false, "Étape 5 sur 6"],
    ["SIGNATURE", false, "Étape 6 sur 6"],
    ["IDENTITY", true, "Étape 1 sur 6"],
    ["TAXES", true, null],
    ["SIGNATURE", true, null],
  ])("%s, alone %s", (step, alone, line) => expect(stepLine(step, alone)).toBe(line));
});
