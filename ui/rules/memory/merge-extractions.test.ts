// @vitest-environment node
import { describe, expect, it } from "vitest";
import { type Extraction, type MergedMemory, meanHalfUp, mergeExtractions, offerKey } from "./merge-extractions";

const read = (
  offers: readonly [string, number | null][],
  clientAddress: Extraction["clientAddress"] = null,
): Extraction => ({
  kind: "FACTURE",
  offers: offers.map(([label, priceCents]) => ({ label, priceCents })),
  clientAddress,
});

const empty: MergedMemory = { offers: [], clientAddress: null };

describe("offerKey", () => {
  it.each([
    ["Pose de Parquet", "pose de parquet"],
    ["  Réglage   des\tfenêtres ", "reglage des fenetres"],
    ["ÉLAGAGE", "elagage"],
  ])("%s", (label, key) => expect(offerKey(label)).toBe(key));
});

describe("meanHalfUp", () => {
  it.each([
    [[4000, 4501], 4251],
    [[4000, 4500], 4250],
    [[1, 2], 2],
    [[1, 1, 2], 1],
    [[0], 0],
  ])("%o gives %i", (prices, mean) => expect(meanHalfUp(prices)).toBe(mean));
});

describe("mergeExtractions", () => {
  it("gives the same service read at 40,00 € and 45,01 € as one offer at 42,51 €", () => {
    const merged = mergeExtractions(empty, [read([["Taille de haie", 4000]]), read([["taille de  haie", 4501]])]);
    expect(merged.offers).toEqual([{ label: "Taille de haie", usualPriceCents: 4251 }]);
  });

  it.each<[string, MergedMemory, Extraction[], MergedMemory]>([
    [
      "most frequent first, ties by first appearance, no price when none was read",
      empty,
      [
        read([
          ["Élagage", null],
          ["Tonte", 3000],
          ["Débroussaillage", 5000],
        ]),
        read([
          ["Tonte", 3500],
          ["elagage", null],
        ]),
      ],
      {
        offers: [
          { label: "Élagage", usualPriceCents: null },
          { label: "Tonte", usualPriceCents: 3250 },
          { label: "Débroussaillage", usualPriceCents: 5000 },
        ],
        clientAddress: null,
      },
    ],
    [
      "what the memory already has is dropped, and the memory's offers come first",
      { offers: [{ label: "Pose de parquet", usualPriceCents: 4500 }], clientAddress: "TU" },
      [
        read(
          [
            ["POSE DE PARQUET", 9900],
            ["Ponçage", 2000],
          ],
          "TU",
        ),
      ],
      {
        offers: [
          { label: "Pose de parquet", usualPriceCents: 4500 },
          { label: "Ponçage", usualPriceCents: 2000 },
        ],
        clientAddress: "TU",
      },
    ],
    [
      "cut to 5 in all",
      {
        offers: [
          { label: "A", usualPriceCents: 1 },
          { label: "B", usualPriceCents: 2 },
        ],
        clientAddress: null,
      },
      [
        read([
          ["C", 3],
          ["D", 4],
          ["E", 5],
          ["F", 6],
        ]),
      ],
      {
        offers: ["A", "B", "C", "D", "E"].map((label, i) => ({ label, usualPriceCents: i + 1 })),
        clientAddress: null,
      },
    ],
    [
      "the way of addressing clients when the extractions agree on one",
      { offers: [], clientAddress: "TU" },
      [read([], "VOUS"), read([], null), read([], "VOUS")],
      { offers: [], clientAddress: "VOUS" },
    ],
    [
      "the memory's way when they disagree",
      { offers: [], clientAddress: "TU" },
      [read([], "VOUS"), read([], "TU")],
      { offers: [], clientAddress: "TU" },
    ],
    ["the memory's way when none is given", { offers: [], clientAddress: null }, [read([])], empty],
  ])("%s", (_, memory, extractions, expected) => {
    expect(mergeExtractions(memory, extractions)).toEqual(expected);
  });
});
