// Turning an image of ink into the PNG that is saved: the encoding ladder of
// the rules, drawn on the page's canvases.

import type { InkImage } from "../../../rules/signature/ink-extraction";
import { base64OfBytes, encodeSignature } from "../../../rules/signature/signature-encoding";

function canvasOf(width: number, height: number): HTMLCanvasElement {
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  return canvas;
}

function pngBytes(canvas: HTMLCanvasElement): Promise<Uint8Array> {
  return new Promise((resolve, reject) =>
    canvas.toBlob((blob) => {
      if (!blob) reject(new Error("PNG"));
      else void blob.arrayBuffer().then((buffer) => resolve(new Uint8Array(buffer)), reject);
    }, "image/png"),
  );
}

/** The ink as PNG in Base64, or null when no attempt is light enough. */
export async function inkPngBase64(ink: InkImage): Promise<string | null> {
  const source = canvasOf(ink.width, ink.height);
  source.getContext("2d")?.putImageData(new ImageData(new Uint8ClampedArray(ink.data), ink.width, ink.height), 0, 0);
  const png = await encodeSignature(ink.width, ink.height, (plan) => {
    const canvas = canvasOf(plan.width, plan.height);
    const context = canvas.getContext("2d");
    if (!context) return Promise.reject(new Error("canvas"));
    context.imageSmoothingQuality = "high";
    context.drawImage(source, plan.x, plan.y, plan.drawWidth, plan.drawHeight);
    return pngBytes(canvas);
  });
  return png === null ? null : base64OfBytes(png);
}
