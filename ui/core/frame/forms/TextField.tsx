// A text input under its label, in the forms' own classes, with the message
// of its failed check under it. `required` is announced to assistive
// technologies only: the form checks the field itself, in French.

import { type InputHTMLAttributes, type Ref, useId } from "react";

export interface TextFieldProps
  extends Omit<InputHTMLAttributes<HTMLInputElement>, "className" | "value" | "onChange" | "children" | "ref"> {
  readonly label: string;
  readonly value: string;
  readonly onValue: (value: string) => void;
  /** Tabular figures, for codes. */
  readonly figures?: boolean;
  /** Why the field's check failed, shown under it; null when it did not. */
  readonly problem?: string | null;
  readonly inputRef?: Ref<HTMLInputElement>;
}

export function TextField({
  label,
  value,
  onValue,
  figures = false,
  problem = null,
  inputRef,
  required,
  id,
  ...input
}: TextFieldProps) {
  const ownId = useId();
  const inputId = id ?? ownId;
  const problemId = `${inputId}-problem`;
  return (
    <div className="field">
      <label className="field__label" htmlFor={inputId}>
        {label}
      </label>
      <input
        className={figures ? "field__input figures" : "field__input"}
        {...input}
        id={inputId}
        ref={inputRef}
        aria-required={required ? true : undefined}
        aria-invalid={problem ? true : undefined}
        aria-describedby={problem ? problemId : input["aria-describedby"]}
        value={value}
        onChange={(e) => onValue(e.target.value)}
      />
      {problem && (
        <p id={problemId} className="field__problem">
          {problem}
        </p>
      )}
    </div>
  );
}
