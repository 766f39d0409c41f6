// A test page for the PDF pieces before the views that use them exist: the
// real renderer, the viewer state and the page view, driven from the test
// through `window.pdfHarness`. It is built apart from the web build and
// served beside it (e2e/pdf/harness-build.mjs); it never enters the product.
import { StrictMode, useState } from "react";
import { createRoot } from "react-dom/client";
import "../../../ui/styles.css";
import { PdfPage } from "../../../ui/paperwork/pdf/PdfPage";
import { pdfTexts } from "../../../ui/paperwork/pdf/pdf-texts";
import { PdfRendererContext } from "../../../ui/paperwork/pdf/renderer-context";
import type { SignatureBlock } from "../../../ui/paperwork/pdf/signature-outlines";
import { usePdfViewer } from "../../../ui/paperwork/pdf/use-pdf-viewer";
import { bareFirstPage, nextViewerRender, observedRenderer } from "./measure";

interface Shown {
  readonly bytes: Uint8Array | null;
  readonly page: number;
  readonly width: number;
  readonly ghosts?: readonly SignatureBlock[];
  readonly placing?: boolean;
}

export interface PdfHarness {
  /** Shows a fixture (by its address) or given bytes; resolves once the bytes are handed over. */
  show(options: {
    file?: string;
    bytes?: number[];
    page?: number;
    width?: number;
    ghosts?: SignatureBlock[];
    placing?: boolean;
  }): Promise<void>;
  update(changes: Partial<Pick<Shown, "page" | "width" | "ghosts">>): void;
  /** Takes the bytes away. */
  clear(): void;
  /** Positions given to `onPlace`. */
  readonly placed: { x: number; y: number }[];
  state(): { error: boolean; pages: number | null };
  /** Milliseconds from handing the bytes to the viewer to the end of the first page's render. */
  measureViewer(file: string, width: number): Promise<number>;
  /** The same for the bare renderer example. */
  measureBare(file: string, width: number): Promise<number>;
}

declare global {
  interface Window {
    pdfHarness?: PdfHarness;
  }
}

const placed: { x: number; y: number }[] = [];
let setShown: (update: (shown: Shown) => Shown) => void = () => {};
let viewerState = { error: false, pages: null as number | null };

function Harness() {
  const [shown, set] = useState<Shown>({ bytes: null, page: 1, width: 600 });
  setShown = set;
  const { doc, error } = usePdfViewer(shown.bytes);
  viewerState = { error, pages: doc?.document.numPages ?? null };
  return (
    <main style={{ padding: 24, background: "var(--bg-app)", minHeight: "100vh", boxSizing: "border-box" }}>
      <div className="harness-container" style={{ width: shown.width }}>
        {error && <p className="harness-open-error">{pdfTexts.pageError}</p>}
        {doc && (
          <PdfPage
            doc={doc}
            page={shown.page}
            label={`Page ${shown.page} sur ${doc.document.numPages}`}
            ghosts={shown.ghosts}
            onPlace={shown.placing ? (x, y) => placed.push({ x, y }) : undefined}
          />
        )}
      </div>
    </main>
  );
}

window.pdfHarness = {
  async show({ file, bytes, page = 1, width = 600, ghosts, placing }) {
    const data = file ? new Uint8Array(await (await fetch(file)).arrayBuffer()) : new Uint8Array(bytes ?? []);
    setShown(() => ({ bytes: data, page, width, ghosts, placing }));
  },
  update(changes) {
    setShown((shown) => ({ ...shown, ...changes }));
  },
  clear() {
    setShown((shown) => ({ ...shown, bytes: null }));
  },
  placed,
  state: () => viewerState,
  async measureViewer(file, width) {
    const data = new Uint8Array(await (await fetch(file)).arrayBuffer());
    setShown((shown) => ({ ...shown, bytes: null }));
    await new Promise((resolve) => requestAnimationFrame(resolve));
    const drawn = nextViewerRender();
    const started = performance.now();
    setShown(() => ({ bytes: data, page: 1, width }));
    await drawn;
    return performance.now() - started;
  },
  async measureBare(file, width) {
    const data = new Uint8Array(await (await fetch(file)).arrayBuffer());
    return bareFirstPage(data, width);
  },
};

const root = document.getElementById("root");
if (root) {
  createRoot(root).render(
    <StrictMode>
      <PdfRendererContext.Provider value={observedRenderer}>
        <Harness />
      </PdfRendererContext.Provider>
    </StrictMode>,
  );
}
