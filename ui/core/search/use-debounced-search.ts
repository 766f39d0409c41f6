// The search as the palette and the search screen run it: 300 ms after the
// last change of a text that is a query, with a cancel signal; every change
// cancels the wait and the request in flight, and the answer of a cancelled
// request is never shown.

import { useEffect, useState } from "react";
import { isSearchQuery } from "../../rules/search/search-query";
import { type SearchGroup, searchGroups } from "./search-results";

export const SEARCH_DELAY_MS = 300;

export type SearchRun =
  | { readonly status: "idle" }
  /** Waiting for the typing to stop, or the request in flight. */
  | { readonly status: "running" }
  | { readonly status: "done"; readonly groups: readonly SearchGroup[] }
  | { readonly status: "failed"; readonly failure: unknown };

export type SearchCall = (text: string, signal: AbortSignal) => Promise<unknown>;

const IDLE: SearchRun = { status: "idle" };

/** Searches `text` (as typed) when `enabled` and it is a query; otherwise idle. */
export function useDebouncedSearch(search: SearchCall, text: string, enabled = true): SearchRun {
  const [run, setRun] = useState<SearchRun>(IDLE);
  const searchable = enabled && isSearchQuery(text);
  // biome-ignore lint/correctness/useExhaustiveDependencies: a new `search` function does not start a search
  useEffect(() => {
    if (!searchable) {
      setRun(IDLE);
      return;
    }
    setRun({ status: "running" });
    const cancel = new AbortController();
    const timer = setTimeout(() => {
      search(text, cancel.signal).then(
        (answer) => {
          if (!cancel.signal.aborted) setRun({ status: "done", groups: searchGroups(answer) });
        },
        (failure: unknown) => {
          if (!cancel.signal.aborted) setRun({ status: "failed", failure });
        },
      );
    }, SEARCH_DELAY_MS);
    return () => {
      clearTimeout(timer);
      cancel.abort();
    };
  }, [text, searchable]);
  return run;
}
