// The viewer state of a view that shows PDF bytes: the opened document, or
// whether opening failed. It follows the bytes it is given: new bytes reset
// it and are opened; bytes taken away, or given again, or the view closed,
// destroy the document of the earlier bytes. A document is only handed out
// with the bytes it was opened from, so a destroyed one never reaches a page.
import { useContext, useEffect, useState } from "react";
import { type OpenedPdf, openPdf } from "./open-pdf";
import { PdfRendererContext } from "./renderer-context";

export interface PdfViewerState {
  /** The opened PDF, or null. */
  readonly doc: OpenedPdf | null;
  /** Opening the bytes failed. */
  readonly error: boolean;
}

interface Held extends PdfViewerState {
  /** The bytes this state belongs to. */
  readonly bytes: Uint8Array | null;
}

const INITIAL: Held = { bytes: null, doc: null, error: false };

export function usePdfViewer(bytes: Uint8Array | null | undefined): PdfViewerState {
  const load = useContext(PdfRendererContext);
  const [held, setHeld] = useState<Held>(INITIAL);
  const given = bytes ?? null;

  useEffect(() => {
    if (given === null) {
      // The document of the earlier bytes was destroyed with them: drop it, keep `error`.
      setHeld((state) => (state.doc === null && state.bytes === null ? state : { ...state, bytes: null, doc: null }));
      return;
    }
    let current = true;
    let opened: OpenedPdf | null = null;
    setHeld({ bytes: given, doc: null, error: false });
    openPdf(given, load).then(
      (pdf) => {
        if (!current) {
          void pdf.destroy();
          return;
        }
        opened = pdf;
        setHeld({ bytes: given, doc: pdf, error: false });
      },
      () => {
        if (current) setHeld({ bytes: given, doc: null, error: true });
      },
    );
    return () => {
      current = false;
      if (opened) void opened.destroy();
    };
  }, [given, load]);

  if (held.bytes === given) return held;
  // Bytes given since the last state: nothing opened for them yet.
  return given === null ? { doc: null, error: held.error } : { doc: null, error: false };
}
