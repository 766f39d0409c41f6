// Timings for bench/pdf-viewer: the first page drawn by the viewer (opening
// plus page view) against the bare renderer example (getDocument, getPage(1),
// render at the same width and ratio). The renderer handed to the viewer is
// the real one, with each render's end made visible to the page.

import { outputRatio, surfaceSize } from "../../../ui/paperwork/pdf/page-geometry";
import { loadPdfRenderer, type PdfJsModule } from "../../../ui/paperwork/pdf/renderer";

type Done = () => void;
let waiting: Done | null = null;

/** Resolves when the next render the viewer starts completes. */
export function nextViewerRender(): Promise<void> {
  return new Promise((resolve) => {
    waiting = resolve;
  });
}

/** The real renderer, whose pages report the end of each render that is not cancelled. */
export async function observedRenderer(): Promise<PdfJsModule> {
  const pdfjs = await loadPdfRenderer();
  const getDocument: PdfJsModule["getDocument"] = (options) => {
    const task = pdfjs.getDocument(options);
    const opened = task.promise;
    const promise = opened.then((doc) => {
      const getPage = doc.getPage.bind(doc);
      doc.getPage = async (number) => {
        const page = await getPage(number);
        const render = page.render.bind(page);
        page.render = (params) => {
          const rendering = render(params);
          rendering.promise.then(
            () => {
              const done = waiting;
              waiting = null;
              done?.();
            },
            () => {},
          );
          return rendering;
        };
        return page;
      };
      return doc;
    });
    // What an opening uses of its loading task.
    return { promise, destroy: () => task.destroy() } as unknown as ReturnType<PdfJsModule["getDocument"]>;
  };
  return { ...pdfjs, getDocument };
}

/** The bare example: open, page 1, render at the given width and the screen's ratio. Milliseconds. */
export async function bareFirstPage(bytes: Uint8Array, width: number): Promise<number> {
  const started = performance.now();
  const pdfjs = await loadPdfRenderer();
  const task = pdfjs.getDocument({ data: bytes.slice() });
  const doc = await task.promise;
  const page = await doc.getPage(1);
  const unscaled = page.getViewport({ scale: 1 });
  const drawn = surfaceSize(unscaled, width, outputRatio(window.devicePixelRatio));
  const canvas = document.createElement("canvas");
  canvas.width = drawn.width;
  canvas.height = drawn.height;
  document.body.append(canvas);
  await page.render({ canvas, viewport: page.getViewport({ scale: drawn.scale }) }).promise;
  const elapsed = performance.now() - started;
  canvas.remove();
  await task.destroy();
  return elapsed;
}
