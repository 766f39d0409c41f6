// @vitest-environment node
import { describe, expect, it } from "vitest";
import { isOperationDateAllowed, oneYearBefore } from "./operation-date";

describe("operation date", () => {
  it.each([
    ["2026-03-15", "2026-03-15", true],
    ["2026-03-16", "2026-03-15", false],
    ["2025-03-15", "2026-03-15", true],
    ["2025-03-14", "2026-03-15", false],
    ["2027-02-28", "2028-02-29", true],
    ["2027-02-27", "2028-02-29", false],
    ["2026-02-30", "2026-03-15", false],
    ["15/03/2026", "2026-03-15", false],
  ])("%s on %s: %s", (date, today, allowed) => {
    expect(isOperationDateAllowed(date, today)).toBe(allowed);
  });

  it("moves back one year, 29 February to 28 February", () => {
    expect(oneYearBefore("2024-02-29")).toBe("2023-02-28");
    expect(oneYearBefore("2026-01-01")).toBe("2025-01-01");
    expect(() => oneYearBefore("2026-13-01")).toThrow("date invalide : 2026-13-01");
  });
});
