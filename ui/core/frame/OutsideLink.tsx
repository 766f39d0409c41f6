// A link to an address that came from outside (the service, a customer, a
// document). It opens, in the system's browser, only when the address is a
// safe https one; otherwise its words are shown as plain text. Every outside
// address a screen shows goes through here.

import type { ReactNode } from "react";
import { isSafeOutsideUrl } from "../../rules/links/outside-url";

export interface OutsideLinkProps {
  readonly href: string | null | undefined;
  /** The link's words; the address itself when there are none. */
  readonly children?: ReactNode;
  readonly className?: string;
}

export function OutsideLink({ href, children, className }: OutsideLinkProps) {
  const words = children ?? href ?? "";
  if (typeof href !== "string" || !isSafeOutsideUrl(href)) {
    return <span className={className}>{words}</span>;
  }
  return (
    <a className={className ?? "outside-link"} href={href} target="_blank" rel="noopener noreferrer">
      {words}
    </a>
  );
}
