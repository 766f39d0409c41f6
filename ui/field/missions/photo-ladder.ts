// A photo made small enough to send: encoded as JPEG at decreasing sizes and
// qualities until one result is light enough. The encoder is given (the
// browser's canvas in the capture panel, a fake in tests).

/** The sizes (longer side, never enlarged) and qualities tried, in order. */
export const PHOTO_LADDER: readonly { readonly longSide: number; readonly quality: number }[] = [
  { longSide: 1600, quality: 0.8 },
  { longSide: 1600, quality: 0.7 },
  { longSide: 1280, quality: 0.7 },
  { longSide: 1024, quality: 0.6 },
];

/** The first result at most this heavy is taken at once. */
export const PHOTO_TARGET_BYTES = 460_800;
/** The heaviest result still taken when none reaches the target. */
export const PHOTO_MAX_BYTES = 1_572_864;

export const PHOTO_TOO_HEAVY = "Photo trop lourde, reprenez-la.";
export const PHOTO_UNREADABLE = "Cette photo n'a pas pu être lue, reprenez-la.";

/** Encodes the decoded picture with its longer side at most `longSide`, at `quality`. */
export type JpegEncoder = (longSide: number, quality: number) => Promise<Blob>;

export type LadderResult =
  | { readonly ok: true; readonly photo: Blob }
  | { readonly ok: false; readonly message: string };

/**
 * The first encoding of at most 460 800 bytes; else the smallest of the four
 * that is at most 1 572 864 bytes; else "Photo trop lourde, reprenez-la.".
 */
export async function encodeForSending(encode: JpegEncoder): Promise<LadderResult> {
  const results: Blob[] = [];
  for (const { longSide, quality } of PHOTO_LADDER) {
    const photo = await encode(longSide, quality);
    if (photo.size <= PHOTO_TARGET_BYTES) return { ok: true, photo };
    results.push(photo);
  }
  const fitting = results.filter((r) => r.size <= PHOTO_MAX_BYTES).sort((a, b) => a.size - b.size);
  const smallest = fitting[0];
  return smallest ? { ok: true, photo: smallest } : { ok: false, message: PHOTO_TOO_HEAVY };
}

/** The width and height of a picture scaled to a longer side of at most `longSide`, never enlarged. */
export function scaledSize(width: number, height: number, longSide: number): { width: number; height: number } {
  const scale = Math.min(1, longSide / Math.max(width, height));
  return { width: Math.max(1, Math.round(width * scale)), height: Math.max(1, Math.round(height * scale)) };
}
