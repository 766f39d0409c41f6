// Every form of the interface: the browser's own checks (and their bubbles,
// in the browser's language) are off; the views check their fields with the
// rules and show the French messages next to them.

import type { FormEvent, ReactNode } from "react";

export interface FormProps {
  readonly onSubmit: (event: FormEvent) => void;
  readonly className?: string;
  readonly "aria-label"?: string;
  readonly children: ReactNode;
}

export function Form({ onSubmit, className, children, ...rest }: FormProps) {
  return (
    <form className={className ? `form ${className}` : "form"} noValidate onSubmit={onSubmit} {...rest}>
      {children}
    </form>
  );
}
