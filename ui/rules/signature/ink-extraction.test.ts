// @vitest-environment node
import { describe, expect, it } from "vitest";
import { extractInk, type RgbaImage } from "./ink-extraction";

type Pixel = readonly [number, number, number, number];
const WHITE: Pixel = [255, 255, 255, 255];
const INK: Pixel = [20, 20, 30, 255];
const CLEAR_BLACK: Pixel = [0, 0, 0, 0];

/** A width × height image of `ground`, with `marks` painted at [x, y]. */
function image(width: number, height: number, marks: readonly [number, number, Pixel?][], ground = WHITE): RgbaImage {
  const data = new Uint8ClampedArray(width * height * 4);
  for (let i = 0; i < width * height; i++) data.set(ground, i * 4);
  for (const [x, y, pixel] of marks) data.set(pixel ?? INK, (y * width + x) * 4);
  return { width, height, data };
}

/** The result as rows of "#" (ink) and "." (transparent). */
function drawing(result: ReturnType<typeof extractInk>): string[] | null {
  if (!result) return null;
  const rows: string[] = [];
  for (let y = 0; y < result.height; y++) {
    let row = "";
    for (let x = 0; x < result.width; x++) {
      const p = (y * result.width + x) * 4;
      const pixel = [...result.data.subarray(p, p + 4)].join(",");
      if (pixel === "26,26,26,255") row += "#";
      else if (pixel === "0,0,0,0") row += ".";
      else row += "?";
    }
    rows.push(row);
  }
  return rows;
}

const line = (n: number, y = 0): [number, number][] => Array.from({ length: n }, (_, x) => [x, y]);

describe("extractInk", () => {
  it.each<[string, RgbaImage, number | undefined, ReturnType<typeof drawing> | "box"]>([
    ["no pixel", { width: 0, height: 0, data: [] }, undefined, null],
    ["fewer values than 4 × w × h", { width: 2, height: 2, data: new Uint8ClampedArray(15) }, undefined, null],
    ["a blank page: no ink", image(30, 30, []), undefined, null],
    // 1 ink pixel out of 1000 is 0,1 %: below 0,2 %.
    ["a single dot", image(50, 20, [[25, 10]]), undefined, null],
    // 2 out of 1000 is exactly 0,2 %: kept.
    [
      "0,2 % of ink",
      image(50, 20, [
        [25, 10],
        [26, 10],
      ]),
      undefined,
      "box",
    ],
    // A dark page: 100 % of ink.
    ["a dark page", image(10, 10, [], INK), undefined, null],
    [
      "exactly 40 % of ink",
      image(10, 10, [...line(10, 0), ...line(10, 1), ...line(10, 2), ...line(10, 3)]),
      100,
      "box",
    ],
    [
      "just over 40 %",
      image(10, 10, [...line(10, 0), ...line(10, 1), ...line(10, 2), ...line(10, 3), [0, 4]]),
      100,
      null,
    ],
    // Transparent black counts as white: only the opaque mark is ink.
    [
      "transparency",
      image(20, 20, [[10, 10]], CLEAR_BLACK),
      128,
      [...Array(8).fill("................."), "........#........", ...Array(8).fill(".................")],
    ],
  ])("%s", (_, input, threshold, expected) => {
    const result = extractInk(input, threshold);
    if (expected === "box") expect(result).not.toBeNull();
    else expect(drawing(result)).toEqual(expected);
  });

  it("keeps the ink in a box widened by 8 pixels and clipped at the edges", () => {
    // Ink at (0, 0) and (3, 1) on 20 × 12: the box runs from the left and top
    // edges to x = 3 + 8 and y = 1 + 8.
    const result = extractInk(
      image(20, 12, [
        [0, 0],
        [3, 1],
      ]),
      128,
    );
    expect(drawing(result)).toEqual(["#...........", "...#........", ...Array(8).fill("............")]);
    // Ink in the middle of a large page: 8 pixels all round.
    const middle = extractInk(
      image(40, 40, [
        [20, 20],
        [21, 20],
        [20, 21],
        [21, 21],
      ]),
    );
    expect(middle && [middle.width, middle.height]).toEqual([18, 18]);
  });

  it.each([
    // On a white page with a little ink the threshold is the mean grey less
    // 40, about 214,9 here: marks at or below it are ink.
    ["a mark at 214 on white", 214, undefined, true],
    ["a mark at 215 on white", 215, undefined, false],
    // A given threshold is taken as is, ink at or below it.
    ["a mark at the given threshold", 100, 100, true],
    ["a mark just above it", 101, 100, false],
  ] as const)("%s", (_, level, threshold, isInk) => {
    const marks: [number, number, Pixel][] = line(5).map(([x, y]) => [x, y, [level, level, level, 255]]);
    expect(extractInk(image(50, 50, marks), threshold) !== null).toBe(isInk);
  });

  it("lowers the threshold to its floor of 90 on a dark photo", () => {
    // A mid-grey page (mean about 120): the threshold is max(90, 80) = 90.
    const grey: Pixel = [120, 120, 120, 255];
    const marks: [number, number, Pixel][] = [
      ...line(10).map(([x, y]): [number, number, Pixel] => [x, y, [90, 90, 90, 255]]),
      ...line(10, 1).map(([x, y]): [number, number, Pixel] => [x, y, [91, 91, 91, 255]]),
    ];
    const result = extractInk(image(40, 40, marks, grey));
    expect(drawing(result)?.slice(0, 2)).toEqual(["##########........", ".................."]);
  });
});
