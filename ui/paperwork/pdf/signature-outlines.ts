// Where the outline of a signature block lies on a page. A block is placed by
// its centre, in fractions of the page from the top-left corner; its size
// comes from its kind and size factor, shrunk to fit the page, and it always
// stays wholly on the page.
import type { PageSize } from "./page-geometry";
import { pdfTexts } from "./pdf-texts";

export type BlockKind = "COMPLET" | "PARAPHE";
export type BlockSize = "PETIT" | "NORMAL" | "GRAND";

/** A signature block to outline (the placement of a signature). */
export interface SignatureBlock {
  readonly page: number;
  readonly x: number;
  readonly y: number;
  readonly size: BlockSize;
  readonly kind: BlockKind;
}

/** Each kind's size at factor 1, in PDF units, and the caption of its outline. */
export const BLOCK_KINDS: Readonly<Record<BlockKind, { width: number; height: number; caption: string }>> = {
  COMPLET: { width: 230, height: 92, caption: pdfTexts.fullBlock },
  PARAPHE: { width: 70, height: 35, caption: pdfTexts.initialsBlock },
};

export const SIZE_FACTORS: Readonly<Record<BlockSize, number>> = { PETIT: 0.75, NORMAL: 1, GRAND: 1.3 };

/** The block's rectangle on the page, in PDF units. */
export interface BlockRect {
  readonly left: number;
  readonly top: number;
  readonly width: number;
  readonly height: number;
}

const clamp = (value: number, low: number, high: number) => Math.min(Math.max(value, low), high);

export function blockRect(block: Pick<SignatureBlock, "x" | "y" | "size" | "kind">, page: PageSize): BlockRect {
  const { width: w0, height: h0 } = BLOCK_KINDS[block.kind];
  const factor = Math.min(SIZE_FACTORS[block.size], page.width / w0, page.height / h0);
  const width = w0 * factor;
  const height = h0 * factor;
  const cx = clamp(block.x * page.width, width / 2, page.width - width / 2);
  const cy = clamp(block.y * page.height, height / 2, page.height - height / 2);
  return { left: cx - width / 2, top: cy - height / 2, width, height };
}

/** The same rectangle in percentages of the page box, as the outline is placed. */
export function outlinePercentages(rect: BlockRect, page: PageSize) {
  return {
    left: (rect.left / page.width) * 100,
    top: (rect.top / page.height) * 100,
    width: (rect.width / page.width) * 100,
    height: (rect.height / page.height) * 100,
  };
}
