// A step's "Étape N sur 6" and its title, which takes the focus when the step
// (or one of its screens) opens.

import { useEffect, useRef } from "react";

export function StepHeading({ title, line, screen }: { title: string; line: string | null; screen?: string }) {
  const heading = useRef<HTMLHeadingElement>(null);
  // biome-ignore lint/correctness/useExhaustiveDependencies: the title is focused again when the step's screen changes
  useEffect(() => {
    heading.current?.focus();
  }, [screen]);
  return (
    <header className="step-heading">
      {line && <p className="step-heading__line">{line}</p>}
      <h1 className="page-title step-heading__title" tabIndex={-1} ref={heading}>
        {title}
      </h1>
    </header>
  );
}
