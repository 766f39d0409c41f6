// Gives views the lazily loaded PDF renderer.
import { createContext } from "react";
import { loadPdfRenderer } from "./renderer";

export const PdfRendererContext = createContext(loadPdfRenderer);
