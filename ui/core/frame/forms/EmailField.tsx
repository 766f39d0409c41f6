// The e-mail address a person signs in with.

import { TextField } from "./TextField";

export interface EmailFieldProps {
  readonly label: string;
  readonly value: string;
  readonly onValue: (value: string) => void;
}

export function EmailField({ label, value, onValue }: EmailFieldProps) {
  return (
    <TextField
      label={label}
      type="email"
      name="email"
      inputMode="email"
      autoComplete="email"
      required
      value={value}
      onValue={onValue}
    />
  );
}
