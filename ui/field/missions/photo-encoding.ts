// The browser's side of the photo ladder: the picture decoded with its
// orientation respected, then drawn at each size and encoded as JPEG.

import { encodeForSending, type LadderResult, PHOTO_UNREADABLE, scaledSize } from "./photo-ladder";

async function decode(file: Blob): Promise<ImageBitmap | null> {
  try {
    return await createImageBitmap(file, { imageOrientation: "from-image" });
  } catch {
    return null;
  }
}

function encode(picture: ImageBitmap, longSide: number, quality: number): Promise<Blob> {
  const { width, height } = scaledSize(picture.width, picture.height, longSide);
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext("2d");
  if (!context) return Promise.reject(new Error("no 2d context"));
  context.drawImage(picture, 0, 0, width, height);
  return new Promise((resolve, reject) =>
    canvas.toBlob((blob) => (blob ? resolve(blob) : reject(new Error("no JPEG"))), "image/jpeg", quality),
  );
}

/** The photo to send, or the sentence telling why there is none. */
export async function photoToSend(file: Blob): Promise<LadderResult> {
  const picture = await decode(file);
  if (!picture) return { ok: false, message: PHOTO_UNREADABLE };
  try {
    return await encodeForSending((longSide, quality) => encode(picture, longSide, quality));
  } catch {
    return { ok: false, message: PHOTO_UNREADABLE };
  } finally {
    picture.close();
  }
}
