// The title of a catalogue screen, which takes the focus when the screen
// opens, and the item's name under it where the screen is about one item.

import { useEffect, useRef } from "react";

export function CatalogueHeading({ title, subtitle }: { readonly title: string; readonly subtitle?: string }) {
  const heading = useRef<HTMLHeadingElement>(null);
  useEffect(() => {
    heading.current?.focus();
  }, []);
  return (
    <>
      <h1 className="page-title catalogue-heading" tabIndex={-1} ref={heading}>
        {title}
      </h1>
      {subtitle !== undefined && <p className="page-subtitle">{subtitle}</p>}
    </>
  );
}
