// Loads the PDF renderer's display module, once for the life of the page. Its
// code comes from the build's own assets (the module and its worker script
// under /assets/); nothing is fetched from the network. A failed load is kept:
// every later opening fails the same way until the application restarts.
import type * as PdfJs from "pdfjs-dist";
import workerUrl from "pdfjs-dist/build/pdf.worker.min.mjs?url";

export type PdfJsModule = typeof PdfJs;

let loading: Promise<PdfJsModule> | undefined;

export function loadPdfRenderer(): Promise<PdfJsModule> {
  loading ??= import("pdfjs-dist").then((pdfjs) => {
    pdfjs.GlobalWorkerOptions.workerSrc = workerUrl;
    return pdfjs;
  });
  return loading;
}
