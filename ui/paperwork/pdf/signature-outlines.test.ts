import { describe, expect, it } from "vitest";
import { type BlockKind, type BlockSize, blockRect, outlinePercentages } from "./signature-outlines";

const A4 = { width: 595, height: 842 };
const NARROW = { width: 250, height: 400 };

describe("where a block's outline lies", () => {
  const sizes: [BlockSize, number][] = [
    ["PETIT", 0.75],
    ["NORMAL", 1],
    ["GRAND", 1.3],
  ];
  const kinds: [BlockKind, number, number][] = [
    ["COMPLET", 230, 92],
    ["PARAPHE", 70, 35],
  ];
  it.each(kinds.flatMap(([kind, w, h]) => sizes.map(([size, f]) => [kind, size, w * f, h * f] as const)))(
    "%s %s centred on an A4 page is %f × %f",
    (kind, size, width, height) => {
      const rect = blockRect({ x: 0.5, y: 0.5, size, kind }, A4);
      expect(rect.width).toBeCloseTo(width, 9);
      expect(rect.height).toBeCloseTo(height, 9);
      expect(rect.left + rect.width / 2).toBeCloseTo(A4.width / 2, 9);
      expect(rect.top + rect.height / 2).toBeCloseTo(A4.height / 2, 9);
    },
  );

  it.each([
    [
      "GRAND COMPLET on a page narrower than 299 units takes the page's width",
      { x: 0.5, y: 0.5 },
      NARROW,
      "GRAND",
      "COMPLET",
      { left: 0, top: 200 - 50, width: 250, height: 100 },
    ],
    [
      "x = 0 puts the left edge on the page's edge",
      { x: 0, y: 0.5 },
      A4,
      "NORMAL",
      "COMPLET",
      { left: 0, top: 421 - 46, width: 230, height: 92 },
    ],
    [
      "x = 1, y = 1 keeps it wholly on the page",
      { x: 1, y: 1 },
      A4,
      "NORMAL",
      "PARAPHE",
      { left: 525, top: 807, width: 70, height: 35 },
    ],
    [
      "y = 0 puts the top edge on the page's edge",
      { x: 0.75, y: 0 },
      A4,
      "PETIT",
      "PARAPHE",
      { left: 446.25 - 26.25, top: 0, width: 52.5, height: 26.25 },
    ],
    [
      "a page lower than the block shrinks it to the page's height",
      { x: 0.5, y: 0.5 },
      { width: 800, height: 60 },
      "NORMAL",
      "COMPLET",
      { left: 400 - 75, top: 0, width: 150, height: 60 },
    ],
  ] as const)("%s", (_, at, page, size, kind, expected) => {
    const rect = blockRect({ ...at, size, kind }, page);
    for (const key of ["left", "top", "width", "height"] as const) expect(rect[key]).toBeCloseTo(expected[key], 9);
  });

  it("is placed in percentages of the page box", () => {
    const rect = blockRect({ x: 0, y: 0, size: "NORMAL", kind: "COMPLET" }, { width: 460, height: 920 });
    expect(outlinePercentages(rect, { width: 460, height: 920 })).toEqual({ left: 0, top: 0, width: 50, height: 10 });
  });
});
