// A view's title, which takes the focus when the view opens, so that a
// keyboard or screen-reader user starts from it.

import { type ReactNode, useEffect, useRef } from "react";

export function ViewTitle({ children }: { readonly children: ReactNode }) {
  const title = useRef<HTMLHeadingElement>(null);
  useEffect(() => {
    title.current?.focus({ preventScroll: true });
  }, []);
  return (
    <h1 ref={title} className="page-title" tabIndex={-1}>
      {children}
    </h1>
  );
}
