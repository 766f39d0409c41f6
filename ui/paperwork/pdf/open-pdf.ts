// Opens PDF bytes with the renderer. The whole file is already in memory, so
// nothing is read by ranges or streamed, and the renderer's data files
// (character maps, substitute fonts, image decoders, colour profiles) are
// fetched by the page from `pdfjs/` beside the page itself.
import type { PDFDocumentProxy } from "pdfjs-dist";
import type { PdfJsModule } from "./renderer";
import type { PdfRendererLoad } from "./renderer-context";

type DocumentInitParameters = Exclude<
  Parameters<PdfJsModule["getDocument"]>[0],
  string | URL | ArrayBuffer | undefined
>;

/** An opened document and the operation that ends its loading task and frees the worker's side. */
export interface OpenedPdf {
  readonly document: PDFDocumentProxy;
  destroy(): Promise<void>;
}

/** Where the renderer's data lies: `pdfjs/` resolved against the page's base address. */
export function pdfDataBase(baseUri: string = document.baseURI): string {
  return new URL("pdfjs/", baseUri).href;
}

/** What every opening hands the renderer. `data` is a copy: the renderer takes over the buffer it gets. */
export function documentOptions(bytes: Uint8Array, base: string): DocumentInitParameters {
  return {
    data: bytes.slice(),
    enableXfa: false,
    useWorkerFetch: false,
    disableAutoFetch: true,
    disableStream: true,
    disableRange: true,
    cMapUrl: `${base}cmaps/`,
    cMapPacked: true,
    standardFontDataUrl: `${base}standard_fonts/`,
    wasmUrl: `${base}wasm/`,
    iccUrl: `${base}iccs/`,
  };
}

/** Opens the bytes once the document is ready; fails when the renderer refuses the file. */
export async function openPdf(bytes: Uint8Array, load: PdfRendererLoad, base = pdfDataBase()): Promise<OpenedPdf> {
  const pdfjs = await load();
  const task = pdfjs.getDocument(documentOptions(bytes, base));
  try {
    const document = await task.promise;
    return { document, destroy: () => task.destroy() };
  } catch (failure) {
    void task.destroy();
    throw failure;
  }
}
