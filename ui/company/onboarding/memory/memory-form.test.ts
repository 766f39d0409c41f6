// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { Extraction } from "../../../rules/memory/merge-extractions";
import { EMPTY_MEMORY_FORM, type MemoryForm, memoryOfForm, withProposal } from "./memory-form";

const form = (change: Partial<MemoryForm>): MemoryForm => ({ ...EMPTY_MEMORY_FORM, ...change });

describe("memoryOfForm", () => {
  it("builds the memory: empty rows skipped, prices read as money, days in week order", () => {
    expect(
      memoryOfForm(
        form({
          rows: [
            { label: " Pose de parquet ", price: "45,50" },
            { label: "", price: "" },
            { label: "Devis", price: "" },
          ],
          days: new Set(["FRI", "MON", "WED"]),
          start: "08:00",
          end: "17:30",
          clientAddress: "VOUS",
          tone: "CHALEUREUX",
        }),
      ),
    ).toEqual({
      memory: {
        offers: [
          { label: "Pose de parquet", usualPriceCents: 4550 },
          { label: "Devis", usualPriceCents: null },
        ],
        workDays: ["MON", "WED", "FRI"],
        workHours: { start: "08:00", end: "17:30" },
        clientAddress: "VOUS",
        tone: "CHALEUREUX",
      },
    });
    expect(memoryOfForm(EMPTY_MEMORY_FORM)).toEqual({
      memory: { offers: [], workDays: [], workHours: null, clientAddress: null, tone: null },
    });
  });

  it.each<[string, Partial<MemoryForm>, string]>([
    [
      "a price without label",
      { rows: [{ label: " ", price: "90" }] },
      "Indiquez ce que vous vendez pour chaque prix saisi.",
    ],
    [
      "a price that is not euros",
      { rows: [{ label: "Tonte", price: "90 €/h" }] },
      "Écrivez les prix en euros, par exemple 90 ou 90,50.",
    ],
    ["a start without end", { start: "08:00" }, "Indiquez l'heure de début et l'heure de fin."],
    ["an end without start", { end: "17:00" }, "Indiquez l'heure de début et l'heure de fin."],
    ["the end before the start", { start: "17:00", end: "08:00" }, "L'heure de fin doit suivre l'heure de début."],
    ["the end at the start", { start: "08:00", end: "08:00" }, "L'heure de fin doit suivre l'heure de début."],
  ])("refuses %s", (_, change, problem) => expect(memoryOfForm(form(change))).toEqual({ problem }));
});

const extraction = (
  offers: [string, number | null][],
  clientAddress: Extraction["clientAddress"] = null,
): Extraction => ({
  kind: "FACTURE",
  offers: offers.map(([label, priceCents]) => ({ label, priceCents })),
  clientAddress,
});

describe("withProposal", () => {
  it("keeps the filled rows, appends new offers up to 5 rows, sets the way of addressing clients", () => {
    const merged = withProposal(
      form({
        rows: [
          { label: "Pose de parquet", price: "45" },
          { label: "", price: "" },
        ],
        clientAddress: null,
      }),
      [
        extraction(
          [
            ["pose de parquet", 9900],
            ["Taille de haie", 4000],
            ["A", 1],
            ["B", 2],
            ["C", 3],
            ["D", 4],
          ],
          "TU",
        ),
        extraction([["Taille de haie", 4501]]),
      ],
    );
    expect(merged.changed).toBe(true);
    expect(merged.form.rows).toEqual([
      { label: "Pose de parquet", price: "45" },
      { label: "Taille de haie", price: "42,51" },
      { label: "A", price: "0,01" },
      { label: "B", price: "0,02" },
      { label: "C", price: "0,03" },
    ]);
    expect(merged.form.clientAddress).toBe("TU");
  });

  it("changes nothing when the proposal adds nothing", () => {
    const start = form({ rows: [{ label: "Tonte", price: "30" }], clientAddress: "VOUS" });
    expect(withProposal(start, [extraction([["TONTE", 3500]], "VOUS")])).toEqual({ form: start, changed: false });
  });
});
