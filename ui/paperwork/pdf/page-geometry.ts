// The arithmetic of a page view: the drawing surface's size, and where a
// pointer lands on the page.

/** A page's size at scale 1, in PDF units. */
export interface PageSize {
  readonly width: number;
  readonly height: number;
}

/** The box's proportions before the page's size is known. */
export const DEFAULT_ASPECT = 1.414;

/** Pixel density of the drawing: the device's, 1 when unknown, never above 2. */
export const MAX_OUTPUT_RATIO = 2;

export function outputRatio(devicePixelRatio: number | undefined): number {
  const ratio = devicePixelRatio && Number.isFinite(devicePixelRatio) && devicePixelRatio > 0 ? devicePixelRatio : 1;
  return Math.min(ratio, MAX_OUTPUT_RATIO);
}

/** The box's width in whole CSS pixels, rounded down. */
export function wholePixels(width: number): number {
  return width > 0 ? Math.floor(width) : 0;
}

/**
 * The drawing scale and the surface's size: the page at width / natural width ×
 * ratio, each side rounded down. A product that is a whole number but lands a
 * hair below it through floating point (600 / 595.28 × 595.28) counts as whole.
 */
export function surfaceSize(page: PageSize, boxWidth: number, ratio: number) {
  const scale = (boxWidth / page.width) * ratio;
  const down = (value: number) => Math.floor(value + 1e-6);
  return { scale, width: down(page.width * scale), height: down(page.height * scale) };
}

/** Height over width of the box. */
export function aspectOf(page: PageSize | null): number {
  return page ? page.height / page.width : DEFAULT_ASPECT;
}

/** Where a key press on a page places a block: the lower right of the page. */
export const KEYBOARD_PLACE = { x: 0.75, y: 0.88 } as const;

const clamp01 = (value: number) => (value < 0 ? 0 : value > 1 ? 1 : value);

export interface BoxRect {
  readonly left: number;
  readonly top: number;
  readonly width: number;
  readonly height: number;
}

/** The pointer's position as fractions of the box, from its top-left corner, each within 0..1. */
export function pointerFraction(rect: BoxRect, clientX: number, clientY: number): { x: number; y: number } {
  return {
    x: rect.width > 0 ? clamp01((clientX - rect.left) / rect.width) : 0,
    y: rect.height > 0 ? clamp01((clientY - rect.top) / rect.height) : 0,
  };
}
