// The e-mail address a person signs in with: an e-mail keyboard, but a plain
// text input, so that the browser neither checks nor rewrites the address
// (the form checks it with the rules).

import type { Ref } from "react";
import { TextField } from "./TextField";

export interface EmailFieldProps {
  readonly label: string;
  readonly value: string;
  readonly onValue: (value: string) => void;
  readonly problem?: string | null;
  readonly inputRef?: Ref<HTMLInputElement>;
}

export function EmailField({ label, value, onValue, problem = null, inputRef }: EmailFieldProps) {
  return (
    <TextField
      label={label}
      type="text"
      name="email"
      inputMode="email"
      autoComplete="email"
      autoCapitalize="none"
      spellCheck={false}
      required
      value={value}
      onValue={onValue}
      problem={problem}
      {...(inputRef ? { inputRef } : {})}
    />
  );
}
