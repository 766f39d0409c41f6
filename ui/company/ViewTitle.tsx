// A view's title. The frame puts the focus on it when the view opens (or back
// on the control the user left the view from), so that a keyboard or
// screen-reader user starts from it.

import type { ReactNode } from "react";

export function ViewTitle({ children }: { readonly children: ReactNode }) {
  return (
    <h1 className="page-title" tabIndex={-1}>
      {children}
    </h1>
  );
}
