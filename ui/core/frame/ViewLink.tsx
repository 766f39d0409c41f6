// A link-like button that opens another view.

import type { ReactNode } from "react";
import { useFrame } from "./frame-context";
import type { ViewRecord } from "./views";

export interface ViewLinkProps {
  readonly to: ViewRecord;
  readonly children: ReactNode;
}

export function ViewLink({ to, children }: ViewLinkProps) {
  const frame = useFrame();
  return (
    <button type="button" className="link-button" onClick={() => frame.navigate(to)}>
      {children}
    </button>
  );
}
