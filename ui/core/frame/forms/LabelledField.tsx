// A field whose label names its control by id: a list or a longer text,
// with whatever help goes under it.

import type { ReactNode } from "react";

export interface LabelledFieldProps {
  /** The id of the control among the children. */
  readonly id: string;
  readonly label: string;
  readonly children: ReactNode;
}

export function LabelledField({ id, label, children }: LabelledFieldProps) {
  return (
    <div className="field">
      <label className="field__label" htmlFor={id}>
        {label}
      </label>
      {children}
    </div>
  );
}
