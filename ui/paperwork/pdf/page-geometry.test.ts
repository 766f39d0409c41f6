import { describe, expect, it } from "vitest";
import { aspectOf, outputRatio, pointerFraction, surfaceSize, wholePixels } from "./page-geometry";

describe("the drawing surface", () => {
  it.each([
    [3, 2],
    [2, 2],
    [1.5, 1.5],
    [1, 1],
    [undefined, 1],
    [0, 1],
    [Number.NaN, 1],
  ])("a device pixel ratio of %s draws at %s", (device, ratio) => {
    expect(outputRatio(device)).toBe(ratio);
  });

  it.each([
    [{ width: 595.28, height: 841.89 }, 600, 1, 600, 848],
    [{ width: 595.28, height: 841.89 }, 600, 2, 1200, 1697],
    [{ width: 612, height: 792 }, 333, 1.5, 499, 646],
    [{ width: 200, height: 500 }, 401, 1, 401, 1002],
  ])("page %o at width %i and ratio %s is %i × %i", (page, width, ratio, surfaceWidth, surfaceHeight) => {
    const size = surfaceSize(page, width, ratio);
    expect([size.width, size.height]).toEqual([surfaceWidth, surfaceHeight]);
    expect(size.scale).toBeCloseTo((width / page.width) * ratio, 12);
  });

  it("measures whole pixels, rounded down", () => {
    expect([wholePixels(640.9), wholePixels(0.4), wholePixels(0), wholePixels(-3)]).toEqual([640, 0, 0, 0]);
  });

  it("keeps the proportions 1 : 1.414 until the page's size is known", () => {
    expect(aspectOf(null)).toBe(1.414);
    expect(aspectOf({ width: 842, height: 595 })).toBeCloseTo(595 / 842, 12);
  });
});

describe("pointing at the page", () => {
  const box = { left: 100, top: 50, width: 400, height: 600 };
  it.each([
    ["inside", 200, 200, 0.25, 0.25],
    ["on the top-left corner", 100, 50, 0, 0],
    ["beyond the right edge", 900, 350, 1, 0.5],
    ["beyond the bottom edge", 300, 2000, 0.5, 1],
    ["beyond the left edge", 20, 350, 0, 0.5],
    ["beyond the top edge", 300, -40, 0.5, 0],
  ])("%s gives (%f, %f)", (_, clientX, clientY, x, y) => {
    expect(pointerFraction(box, clientX, clientY)).toEqual({ x, y });
  });
});
