// A screen's reading from the service: busy until it answers, then the
// answer or the sentence of its failure. Read again whenever `load` changes:
// callers make it with `useCallback`, naming what the reading depends on (the
// frame's refresh counter among them).

import { useEffect, useState } from "react";
import { errorMessage } from "../../core/api";

export type Loaded<T> =
  | { readonly status: "loading" }
  | { readonly status: "ready"; readonly value: T }
  | { readonly status: "failed"; readonly message: string };

export function useLoad<T>(load: () => Promise<T>): Loaded<T> {
  const [state, setState] = useState<Loaded<T>>({ status: "loading" });
  useEffect(() => {
    let current = true;
    load().then(
      (value) => {
        if (current) setState({ status: "ready", value });
      },
      (failure: unknown) => {
        if (current) setState({ status: "failed", message: errorMessage(failure) });
      },
    );
    return () => {
      current = false;
    };
  }, [load]);
  return state;
}
