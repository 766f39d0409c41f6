/**
 * Ink extraction: the signature strokes of a photo or a drawing, on a
 * transparent ground, cropped to the ink with a margin.
 *
 * 1. No pixel, or fewer values than 4 × width × height: no result.
 * 2. Grey level 0.299 red + 0.587 green + 0.114 blue; a pixel with alpha
 *    below 128 counts as white (255).
 * 3. The ink threshold is min(220, max(90, mean grey − 40)) unless given.
 * 4. Ink pixels are at or below the threshold; fewer than 0.2 % of all pixels,
 *    or more than 40 %, give no result (nothing written, or a dark page).
 * 5. The bounding box of the ink, widened by 8 pixels on each side, within
 *    the image.
 * 6. The box: ink pixels opaque dark grey (26, 26, 26, 255), all others
 *    fully transparent.
 */

/** Pixels as a canvas gives them: red, green, blue, alpha for each, row by row. */
export interface RgbaImage {
  readonly width: number;
  readonly height: number;
  readonly data: ArrayLike<number>;
}

export interface InkImage {
  readonly width: number;
  readonly height: number;
  readonly data: Uint8ClampedArray;
}

export const INK_MARGIN = 8;
export const MIN_INK_SHARE = 0.002;
export const MAX_INK_SHARE = 0.4;
const INK_GREY = 26;

export function extractInk(image: RgbaImage, threshold?: number): InkImage | null {
  const { width, height, data } = image;
  const count = width * height;
  if (!(count > 0) || data.length < 4 * count) return null;

  // Grey levels in thousandths, so that 0.299 r + 0.587 g + 0.114 b is exact.
  const grey = new Uint32Array(count);
  let sum = 0;
  for (let i = 0, p = 0; i < count; i++, p += 4) {
    const level =
      (data[p + 3] as number) < 128
        ? 255_000
        : 299 * (data[p] as number) + 587 * (data[p + 1] as number) + 114 * (data[p + 2] as number);
    grey[i] = level;
    sum += level;
  }
  const limit = 1000 * (threshold ?? Math.min(220, Math.max(90, sum / count / 1000 - 40)));

  let ink = 0;
  let left = width;
  let right = -1;
  let top = height;
  let bottom = -1;
  for (let y = 0, i = 0; y < height; y++) {
    let rowLeft = -1;
    let rowRight = -1;
    for (let x = 0; x < width; x++, i++) {
      if ((grey[i] as number) <= limit) {
        ink++;
        if (rowLeft < 0) rowLeft = x;
        rowRight = x;
      }
    }
    if (rowLeft >= 0) {
      if (rowLeft < left) left = rowLeft;
      if (rowRight > right) right = rowRight;
      if (y < top) top = y;
      bottom = y;
    }
  }
  if (ink < MIN_INK_SHARE * count || ink > MAX_INK_SHARE * count || ink === 0) return null;

  const x0 = Math.max(0, left - INK_MARGIN);
  const y0 = Math.max(0, top - INK_MARGIN);
  const x1 = Math.min(width - 1, right + INK_MARGIN);
  const y1 = Math.min(height - 1, bottom + INK_MARGIN);
  const boxWidth = x1 - x0 + 1;
  const boxHeight = y1 - y0 + 1;
  const out = new Uint8ClampedArray(boxWidth * boxHeight * 4);
  for (let y = y0, o = 0; y <= y1; y++) {
    for (let x = x0, i = y * width + x0; x <= x1; x++, i++, o += 4) {
      if ((grey[i] as number) <= limit) {
        out[o] = INK_GREY;
        out[o + 1] = INK_GREY;
        out[o + 2] = INK_GREY;
        out[o + 3] = 255;
      }
    }
  }
  return { width: boxWidth, height: boxHeight, data: out };
}
