// The state of a form whose action calls the service: busy while the action
// runs, and the sentence for its failure.

import { type FormEvent, useCallback, useState } from "react";
import { type ErrorContext, errorMessage } from "../../api";

export interface SubmitOptions {
  /** The action ends by replacing the view: the form stays busy once it succeeds. */
  readonly leavesView?: boolean;
  /** The form's own checks, before anything is sent: false sends nothing (the fields say why). */
  readonly check?: () => boolean;
}

export interface Submission {
  readonly busy: boolean;
  /** The sentence for the last failure, until the next action starts. */
  readonly error: string | null;
  /** Runs `action`, busy meanwhile; a failure becomes `error`. */
  run(action: () => Promise<unknown>, options?: SubmitOptions): Promise<void>;
  /** A submit handler running `action` once the form's checks pass; nothing starts while the form is busy. */
  submit(action: () => Promise<unknown>, options?: SubmitOptions): (event: FormEvent) => void;
  /** Shows the sentence for a failure met outside `run`. */
  fail(failure: unknown): void;
  clearError(): void;
}

/** Where the failure is shown (see `errorMessage`), or how the form words it itself. */
export type FailureWording = ErrorContext | ((failure: unknown) => string);

export function useSubmit(wording: FailureWording = "general"): Submission {
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);

  const fail = useCallback(
    (failure: unknown) => setError(typeof wording === "function" ? wording(failure) : errorMessage(failure, wording)),
    [wording],
  );
  const clearError = useCallback(() => setError(null), []);

  const run = async (action: () => Promise<unknown>, options: SubmitOptions = {}) => {
    setBusy(true);
    setError(null);
    try {
      await action();
      if (!options.leavesView) setBusy(false);
    } catch (failure) {
      fail(failure);
      setBusy(false);
    }
  };

  const submit = (action: () => Promise<unknown>, options?: SubmitOptions) => (event: FormEvent) => {
    event.preventDefault();
    if (busy) return;
    if (options?.check && !options.check()) {
      setError(null);
      return;
    }
    void run(action, options);
  };

  return { busy, error, run, submit, fail, clearError };
}
