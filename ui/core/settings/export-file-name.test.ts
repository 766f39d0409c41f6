import { describe, expect, it } from "vitest";
import { exportFileName } from "./export-file-name";
import { exportPeriods } from "./export-periods";

describe("accountant export file name", () => {
  it.each([
    ["a plain name", "Atelier Martin", "2026-02", "Ardoxa - Atelier Martin - 2026-02.zip"],
    ["a year", "Atelier Martin", "2025", "Ardoxa - Atelier Martin - 2025.zip"],
    ["every forbidden character", 'A\\B/C:D*E?F"G<H>I|J', "2026-01", "Ardoxa - A_B_C_D_E_F_G_H_I_J - 2026-01.zip"],
    ["control characters", "Nom\tavec\u0007contrôle", "2026-01", "Ardoxa - Nom_avec_contrôle - 2026-01.zip"],
    ["surrounding spaces are trimmed", "  Plomberie Durand  ", "2026-01", "Ardoxa - Plomberie Durand - 2026-01.zip"],
    ["nothing left", "   ", "2026-01", "Ardoxa - Mon entreprise - 2026-01.zip"],
    ["an empty name", "", "2024", "Ardoxa - Mon entreprise - 2024.zip"],
    ["replaced characters are kept", "///", "2026-01", "Ardoxa - ___ - 2026-01.zip"],
  ])("%s", (_label, company, period, expected) => {
    expect(exportFileName(company, period)).toBe(expected);
  });
});

describe("accountant export periods", () => {
  it("offers 13 months newest first, the previous one selected, and three years", () => {
    const choices = exportPeriods("2026-03-15");
    expect(choices.months).toHaveLength(13);
    expect(choices.months[0]).toEqual({ value: "2026-03", label: "Mars 2026" });
    expect(choices.months[12]).toEqual({ value: "2025-03", label: "Mars 2025" });
    expect(choices.defaultMonth).toBe("2026-02");
    expect(choices.years.map((y) => y.value)).toEqual(["2026", "2025", "2024"]);
    expect(choices.defaultYear).toBe("2026");
  });

  it("in January selects December and the previous year", () => {
    const choices = exportPeriods("2026-01-05");
    expect(choices.months[1]).toEqual({ value: "2025-12", label: "Décembre 2025" });
    expect(choices.defaultMonth).toBe("2025-12");
    expect(choices.defaultYear).toBe("2025");
  });
});
