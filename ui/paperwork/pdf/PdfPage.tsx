// One page of an opened PDF, drawn as wide as its container and as tall as
// the page's proportions. Only this page is drawn, at the container's width,
// again on every size change; a newer drawing cancels the one in flight.
// With `onPlace` the page is a button: a click gives the pointed position,
// Enter or the space bar the lower right of the page. `ghosts` outlines the
// signature blocks placed on this page.
import type { PDFPageProxy, RenderTask } from "pdfjs-dist";
import { type KeyboardEvent, type MouseEvent, useEffect, useLayoutEffect, useRef, useState } from "react";
import type { OpenedPdf } from "./open-pdf";
import {
  aspectOf,
  KEYBOARD_PLACE,
  outputRatio,
  type PageSize,
  pointerFraction,
  surfaceSize,
  wholePixels,
} from "./page-geometry";
import { pdfTexts } from "./pdf-texts";
import { BLOCK_KINDS, blockRect, outlinePercentages, type SignatureBlock } from "./signature-outlines";
import "./pdf-page.css";

/** Annotations drawn with their appearance; form fields are not interactive. */
const ANNOTATIONS_DRAWN = 1;

export interface PdfPageProps {
  readonly doc: OpenedPdf;
  /** Counted from 1. */
  readonly page: number;
  /** The picture's accessible name, e.g. "Page 2 sur 5". */
  readonly label: string;
  /** Signature blocks to outline on this page. */
  readonly ghosts?: readonly SignatureBlock[];
  /** Called with the pointed position, in fractions of the page from its top-left corner. */
  readonly onPlace?: (x: number, y: number) => void;
}

const isCancellation = (failure: unknown) =>
  typeof failure === "object" &&
  failure !== null &&
  (failure as { name?: unknown }).name === "RenderingCancelledException";

function sameSize(a: PageSize | null, b: PageSize): boolean {
  return a !== null && a.width === b.width && a.height === b.height;
}

export function PdfPage({ doc, page, label, ghosts, onPlace }: PdfPageProps) {
  const containerRef = useRef<HTMLDivElement>(null);
  const boxRef = useRef<HTMLDivElement>(null);
  const surfaceRef = useRef<HTMLCanvasElement>(null);
  const [width, setWidth] = useState(0);
  const [natural, setNatural] = useState<PageSize | null>(null);
  const [failed, setFailed] = useState(false);

  useLayoutEffect(() => {
    const container = containerRef.current;
    if (!container) return;
    setWidth(wholePixels(container.getBoundingClientRect().width));
    if (typeof ResizeObserver === "undefined") return;
    const observer = new ResizeObserver((entries) => {
      const entry = entries[entries.length - 1];
      if (entry) setWidth(wholePixels(entry.borderBoxSize?.[0]?.inlineSize ?? entry.contentRect.width));
    });
    observer.observe(container);
    return () => observer.disconnect();
  }, []);

  useEffect(() => {
    const surface = surfaceRef.current;
    if (width === 0 || !surface) return;
    let current = true;
    let task: RenderTask | null = null;
    setFailed(false);
    doc.document
      .getPage(page)
      .then((pdfPage: PDFPageProxy) => {
        if (!current) return;
        const unscaled = pdfPage.getViewport({ scale: 1 });
        const size = { width: unscaled.width, height: unscaled.height };
        setNatural((known) => (sameSize(known, size) ? known : size));
        const drawn = surfaceSize(size, width, outputRatio(window.devicePixelRatio));
        surface.width = drawn.width;
        surface.height = drawn.height;
        task = pdfPage.render({
          canvas: surface,
          viewport: pdfPage.getViewport({ scale: drawn.scale }),
          annotationMode: ANNOTATIONS_DRAWN,
        });
        return task.promise;
      })
      .catch((failure: unknown) => {
        if (current && !isCancellation(failure)) setFailed(true);
      });
    return () => {
      current = false;
      task?.cancel();
    };
  }, [doc, page, width]);

  const place = (event: MouseEvent<HTMLDivElement>) => {
    const box = boxRef.current;
    if (!onPlace || !box) return;
    const { x, y } = pointerFraction(box.getBoundingClientRect(), event.clientX, event.clientY);
    onPlace(x, y);
  };
  const placeByKey = (event: KeyboardEvent<HTMLDivElement>) => {
    if (!onPlace || (event.key !== "Enter" && event.key !== " ")) return;
    event.preventDefault();
    onPlace(KEYBOARD_PLACE.x, KEYBOARD_PLACE.y);
  };

  const aspect = { aspectRatio: `1 / ${aspectOf(natural)}` };
  const content = (
    <>
      <canvas ref={surfaceRef} className="pdf-page__surface" />
      {natural &&
        ghosts?.map((block) => {
          const at = outlinePercentages(blockRect(block, natural), natural);
          return (
            <div
              key={`${block.page}-${block.kind}`}
              className="pdf-page__ghost"
              aria-hidden="true"
              style={{ left: `${at.left}%`, top: `${at.top}%`, width: `${at.width}%`, height: `${at.height}%` }}
            >
              <span className="pdf-page__ghost-caption">{BLOCK_KINDS[block.kind].caption}</span>
            </div>
          );
        })}
    </>
  );
  return (
    <div className="pdf-page" ref={containerRef}>
      {onPlace ? (
        // biome-ignore lint/a11y/useSemanticElements: a native button would turn Enter and the space bar into a click at no position; the keys place at a fixed point instead
        <div
          ref={boxRef}
          className="pdf-page__box pdf-page__box--placing"
          style={aspect}
          role="button"
          aria-label={label}
          tabIndex={0}
          onClick={place}
          onKeyDown={placeByKey}
        >
          {content}
        </div>
      ) : (
        <div ref={boxRef} className="pdf-page__box" style={aspect} role="img" aria-label={label}>
          {content}
        </div>
      )}
      {failed && <p className="pdf-page__error">{pdfTexts.pageError}</p>}
    </div>
  );
}
