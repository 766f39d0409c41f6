// A read of the mission screens through the device's cache: the service's
// answer when it can be reached, else the last one kept (the view then says
// from when it is); read again when the frame asks for a refresh and each
// time the device comes back online.

import { useCallback, useEffect, useRef, useState } from "react";
import { errorMessage } from "../../core/api";
import { useFrame } from "../../core/frame/frame-context";
import { readWithOfflineFallback } from "../../core/store";

export type CachedRead<T> =
  | { readonly status: "loading" }
  | { readonly status: "failed"; readonly failure: unknown; readonly message: string }
  | {
      readonly status: "ready";
      readonly value: T;
      readonly fromCache: boolean;
      readonly fetchedAt: number;
      /** A later read failed: its sentence, shown above what is kept. */
      readonly warning?: string;
    };

export interface CachedReadHandle<T> {
  readonly read: CachedRead<T>;
  /** Reads again (a status change, a new report): what is shown stays until the answer. */
  reload(): void;
  /** Shows a value the view got otherwise (the answer of a status change). */
  show(value: T): void;
}

/**
 * `key` is the cache key (e.g. `mission:{id}`); `request` calls the service;
 * `parse` turns its answer into what the view shows (null: unreadable).
 */
export function useCachedRead<T>(
  key: string | null,
  request: () => Promise<unknown>,
  parse: (answer: unknown) => T | null,
): CachedReadHandle<T> {
  const frame = useFrame();
  const [read, setRead] = useState<CachedRead<T>>({ status: "loading" });
  const [reloads, setReloads] = useState(0);
  const latest = useRef({ request, parse });
  latest.current = { request, parse };

  // biome-ignore lint/correctness/useExhaustiveDependencies: `reloads` and `refreshKey` ask for the answer again
  useEffect(() => {
    if (key === null) return;
    let shown = true;
    readWithOfflineFallback(frame.session, key, () => latest.current.request()).then(
      (answer) => {
        if (!shown) return;
        const value = latest.current.parse(answer.value);
        if (value === null) setRead({ status: "failed", failure: null, message: errorMessage(null) });
        else setRead({ status: "ready", value, fromCache: answer.fromCache, fetchedAt: answer.fetchedAt });
      },
      (failure: unknown) => {
        if (!shown) return;
        // Other failures show their sentence and keep what is shown.
        const message = errorMessage(failure, "missions");
        setRead((current) =>
          current.status === "ready" ? { ...current, warning: message } : { status: "failed", failure, message },
        );
      },
    );
    return () => {
      shown = false;
    };
  }, [key, frame.session, frame.refreshKey, reloads]);

  // Back online: read again (a kept answer is replaced, a closed mission found out).
  useEffect(() => {
    const again = () => setReloads((n) => n + 1);
    window.addEventListener("online", again);
    return () => window.removeEventListener("online", again);
  }, []);

  const reload = useCallback(() => setReloads((n) => n + 1), []);
  const show = useCallback(
    (value: T) => setRead({ status: "ready", value, fromCache: false, fetchedAt: Date.now() }),
    [],
  );
  return { read, reload, show };
}
