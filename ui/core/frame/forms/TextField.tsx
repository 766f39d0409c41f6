// A text input under its label, in the forms' own classes.

import type { InputHTMLAttributes } from "react";

export interface TextFieldProps
  extends Omit<InputHTMLAttributes<HTMLInputElement>, "className" | "value" | "onChange" | "children"> {
  readonly label: string;
  readonly value: string;
  readonly onValue: (value: string) => void;
  /** Tabular figures, for codes. */
  readonly figures?: boolean;
}

export function TextField({ label, value, onValue, figures = false, ...input }: TextFieldProps) {
  return (
    <label className="field">
      <span className="field__label">{label}</span>
      <input
        className={figures ? "field__input figures" : "field__input"}
        {...input}
        value={value}
        onChange={(e) => onValue(e.target.value)}
      />
    </label>
  );
}
