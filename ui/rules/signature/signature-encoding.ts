/**
 * Encoding a signature for saving: the image drawn scaled by
 * f = min(1, 2000 ÷ width, 1000 ÷ height), centred on a canvas at least
 * 50 × 20 pixels, encoded as PNG. A PNG over 204 800 bytes is tried again with
 * f × 0.75, at most 8 attempts in all; after that there is no result. The
 * PNG encoder is given (a canvas in the page, a fake in tests).
 */

export const MAX_SIGNATURE_BYTES = 204_800;
export const MAX_ENCODING_ATTEMPTS = 8;
export const ENCODING_SHRINK = 0.75;
export const MIN_CANVAS_WIDTH = 50;
export const MIN_CANVAS_HEIGHT = 20;

/** Where the image goes on the canvas of one attempt. */
export interface SignatureCanvas {
  readonly scale: number;
  readonly width: number;
  readonly height: number;
  /** The image's place: drawn at (x, y), `drawWidth` × `drawHeight`. */
  readonly x: number;
  readonly y: number;
  readonly drawWidth: number;
  readonly drawHeight: number;
}

/** Encodes the image on this canvas as PNG; gives its bytes. */
export type PngEncoder = (canvas: SignatureCanvas) => Promise<Uint8Array>;

export function initialScale(width: number, height: number): number {
  return Math.min(1, 2000 / width, 1000 / height);
}

export function signatureCanvas(width: number, height: number, scale: number): SignatureCanvas {
  const drawWidth = Math.max(1, Math.round(width * scale));
  const drawHeight = Math.max(1, Math.round(height * scale));
  const canvasWidth = Math.max(MIN_CANVAS_WIDTH, drawWidth);
  const canvasHeight = Math.max(MIN_CANVAS_HEIGHT, drawHeight);
  return {
    scale,
    width: canvasWidth,
    height: canvasHeight,
    x: Math.floor((canvasWidth - drawWidth) / 2),
    y: Math.floor((canvasHeight - drawHeight) / 2),
    drawWidth,
    drawHeight,
  };
}

/** The PNG of the signature, or null when every attempt stays too heavy. */
export async function encodeSignature(width: number, height: number, encode: PngEncoder): Promise<Uint8Array | null> {
  let scale = initialScale(width, height);
  for (let attempt = 0; attempt < MAX_ENCODING_ATTEMPTS; attempt++) {
    const png = await encode(signatureCanvas(width, height, scale));
    if (png.byteLength <= MAX_SIGNATURE_BYTES) return png;
    scale *= ENCODING_SHRINK;
  }
  return null;
}

/** The bytes in Base64, as `saveSignature` sends them. */
export function base64OfBytes(bytes: Uint8Array): string {
  let binary = "";
  const chunk = 0x8000;
  for (let i = 0; i < bytes.length; i += chunk) {
    binary += String.fromCharCode(...bytes.subarray(i, i + chunk));
  }
  return btoa(binary);
}
