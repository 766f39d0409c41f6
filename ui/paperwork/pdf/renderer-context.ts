// Gives the PDF pieces the renderer they load: the real one unless a test
// page or a unit test provides another.
import { createContext } from "react";
import { loadPdfRenderer, type PdfJsModule } from "./renderer";

export type PdfRendererLoad = () => Promise<PdfJsModule>;

export const PdfRendererContext = createContext<PdfRendererLoad>(loadPdfRenderer);
