// @vitest-environment node
import { describe, expect, it } from "vitest";
import { base64OfBytes, encodeSignature, type SignatureCanvas, signatureCanvas } from "./signature-encoding";

/** A fake PNG encoder: the size each attempt gives, and the canvases it was asked for. */
function fakeEncoder(sizes: readonly number[]) {
  const canvases: SignatureCanvas[] = [];
  const encode = async (canvas: SignatureCanvas) => {
    canvases.push(canvas);
    return new Uint8Array(sizes[canvases.length - 1] ?? 0);
  };
  return { encode, canvases };
}

describe("signatureCanvas", () => {
  it.each([
    ["a drawing kept at its size", 600, 220, 1, [600, 220, 0, 0, 600, 220]],
    ["a wide photo scaled to 2000", 4000, 500, 0.5, [2000, 250, 0, 0, 2000, 250]],
    ["a tall one scaled to 1000", 800, 2000, 0.5, [400, 1000, 0, 0, 400, 1000]],
    ["a tiny mark centred on 50 × 20", 10, 6, 1, [50, 20, 20, 7, 10, 6]],
  ] as const)("%s", (_, width, height, scale, [w, h, x, y, dw, dh]) => {
    expect(signatureCanvas(width, height, scale)).toEqual({
      scale,
      width: w,
      height: h,
      x,
      y,
      drawWidth: dw,
      drawHeight: dh,
    });
  });
});

describe("encodeSignature", () => {
  it.each([
    ["small enough at once", [1000], 1, 1],
    ["exactly 204 800 bytes", [204_800], 1, 1],
    ["too heavy, then small enough", [300_000, 250_000, 100], 3, 3],
    ["the eighth attempt passes", [...Array(7).fill(204_801), 10], 8, 8],
    ["still too heavy after 8 attempts", Array(9).fill(204_801), 8, null],
  ] as const)("%s", async (_, sizes, attempts, passingAttempt) => {
    const { encode, canvases } = fakeEncoder(sizes);
    const png = await encodeSignature(4000, 1000, encode);
    expect(canvases).toHaveLength(attempts);
    expect(png?.byteLength ?? null).toBe(passingAttempt === null ? null : sizes[passingAttempt - 1]);
    // The scale starts at min(1, 2000 ÷ 4000, 1000 ÷ 1000) and shrinks by 0.75 each time.
    for (const [i, canvas] of canvases.entries()) expect(canvas.scale).toBeCloseTo(0.5 * 0.75 ** i, 12);
  });
});

describe("base64OfBytes", () => {
  it("encodes the PNG as saveSignature sends it", () => {
    expect(base64OfBytes(new Uint8Array([137, 80, 78, 71]))).toBe("iVBORw==");
    expect(base64OfBytes(new Uint8Array(100_000).fill(65)).length).toBe(133_336);
  });
});
