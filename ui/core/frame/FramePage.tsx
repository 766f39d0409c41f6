// The page around the current view, by layout mode: the centred entry page
// with the logo, or the narrow column headed by the mark and "ARDOXA".

import type { ReactNode } from "react";
import type { LayoutMode } from "./layout-mode";
import { ProductMark } from "./ProductMark";
import "./frame.css";

export function FramePage({ mode, children }: { readonly mode: LayoutMode; readonly children: ReactNode }) {
  if (mode === "entry") {
    return (
      <main className="frame-entry">
        <div className="frame-entry__page">
          <div className="frame-entry__logo">
            <ProductMark className="frame-entry__mark" />
            <span className="frame-entry__name">Ardoxa</span>
          </div>
          {children}
        </div>
      </main>
    );
  }
  if (mode === "shell") {
    return (
      <main className="frame-shell">
        <div className="frame-shell__content">{children}</div>
      </main>
    );
  }
  return (
    <div className="frame-column">
      <header className="frame-column__header">
        <ProductMark className="frame-column__mark" />
        <span className="frame-column__word">ARDOXA</span>
      </header>
      <main className="frame-column__page">{children}</main>
    </div>
  );
}
