// Loads the PDF renderer on first use. Its data files are served under /pdfjs/.
import type * as PdfJs from "pdfjs-dist";
import workerUrl from "pdfjs-dist/build/pdf.worker.min.mjs?url";

export interface PdfRenderer {
  pdfjs: typeof PdfJs;
  /** Options every document load passes to the renderer. */
  documentOptions: {
    cMapUrl: string;
    cMapPacked: true;
    standardFontDataUrl: string;
    iccUrl: string;
    wasmUrl: string;
  };
}

let loading: Promise<PdfRenderer> | undefined;

export function loadPdfRenderer(): Promise<PdfRenderer> {
  loading ??= import("pdfjs-dist").then((pdfjs) => {
    pdfjs.GlobalWorkerOptions.workerSrc = workerUrl;
    return {
      pdfjs,
      documentOptions: {
        cMapUrl: "/pdfjs/cmaps/",
        cMapPacked: true,
        standardFontDataUrl: "/pdfjs/standard_fonts/",
        iccUrl: "/pdfjs/iccs/",
        wasmUrl: "/pdfjs/wasm/",
      },
    };
  });
  return loading;
}
