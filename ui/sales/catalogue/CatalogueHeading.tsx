// The title of a catalogue screen, which takes the focus when the screen
// opens (unless the screen focuses a field of its own), and the item's name
// under it where the screen is about one item.

import { useEffect, useRef } from "react";

export interface CatalogueHeadingProps {
  readonly title: string;
  readonly subtitle?: string;
  readonly takesFocus?: boolean;
}

export function CatalogueHeading({ title, subtitle, takesFocus = true }: CatalogueHeadingProps) {
  const heading = useRef<HTMLHeadingElement>(null);
  useEffect(() => {
    if (takesFocus) heading.current?.focus();
  }, [takesFocus]);
  return (
    <>
      <h1 className="page-title catalogue-heading" tabIndex={-1} ref={heading}>
        {title}
      </h1>
      {subtitle !== undefined && <p className="page-subtitle">{subtitle}</p>}
    </>
  );
}
