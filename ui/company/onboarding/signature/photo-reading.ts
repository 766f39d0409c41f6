// Reading a photo of a signature: scaled down to at most 1600 pixels wide
// (its ratio kept), then its ink extracted.

import { extractInk, type InkImage } from "../../../rules/signature/ink-extraction";

export const MAX_PHOTO_WIDTH = 1600;

/** The ink of the photo, or null when it has none (or is no picture). */
export async function photoInk(file: Blob): Promise<InkImage | null> {
  let bitmap: ImageBitmap;
  try {
    bitmap = await createImageBitmap(file);
  } catch {
    return null;
  }
  const scale = Math.min(1, MAX_PHOTO_WIDTH / bitmap.width);
  const width = Math.max(1, Math.round(bitmap.width * scale));
  const height = Math.max(1, Math.round(bitmap.height * scale));
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext("2d", { willReadFrequently: true });
  if (!context) return null;
  context.drawImage(bitmap, 0, 0, width, height);
  bitmap.close();
  return extractInk(context.getImageData(0, 0, width, height));
}
