// The form of a session view (sign-in, sign-up, pairing): its fields, why the
// last try failed, and one wide submit button.

import type { FormEvent, ReactNode } from "react";
import { Form } from "../frame/forms/Form";
import { WarningNotice } from "../frame/forms/WarningNotice";

export interface SessionFormProps {
  readonly onSubmit: (event: FormEvent) => void;
  readonly busy: boolean;
  readonly error: string | null;
  readonly submitLabel: string;
  readonly children: ReactNode;
}

export function SessionForm({ onSubmit, busy, error, submitLabel, children }: SessionFormProps) {
  return (
    <Form onSubmit={onSubmit}>
      {children}
      <WarningNotice message={error} />
      <button type="submit" className="button button--primary button--wide" disabled={busy}>
        {submitLabel}
      </button>
    </Form>
  );
}
