// Whether the window is at least as wide as the sidebar layout needs, followed live.

import { useSyncExternalStore } from "react";
import { SHELL_MIN_WIDTH } from "./layout-mode";

const QUERY = `(min-width: ${SHELL_MIN_WIDTH}px)`;

function subscribe(listener: () => void): () => void {
  if (typeof window.matchMedia !== "function") return () => undefined;
  const media = window.matchMedia(QUERY);
  media.addEventListener("change", listener);
  return () => media.removeEventListener("change", listener);
}

function wide(): boolean {
  return typeof window.matchMedia === "function"
    ? window.matchMedia(QUERY).matches
    : window.innerWidth >= SHELL_MIN_WIDTH;
}

export function useWideWindow(): boolean {
  return useSyncExternalStore(subscribe, wide);
}
