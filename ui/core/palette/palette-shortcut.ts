// The palette's keyboard shortcut: Ctrl+K or ⌘+K, without Alt, either case.

import { useEffect, useRef } from "react";

export interface ShortcutKey {
  readonly key: string;
  readonly ctrlKey: boolean;
  readonly metaKey: boolean;
  readonly altKey: boolean;
}

export function isPaletteShortcut(event: ShortcutKey): boolean {
  return (event.ctrlKey || event.metaKey) && !event.altKey && (event.key === "k" || event.key === "K");
}

/**
 * While mounted, the shortcut anywhere in the page calls `open` and its
 * default action is cancelled; while `blocked` (the feedback dialog is open)
 * nothing happens.
 */
export function usePaletteShortcut(open: () => void, blocked: boolean, target: Window = window): void {
  const latest = useRef({ open, blocked });
  latest.current = { open, blocked };
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (latest.current.blocked || !isPaletteShortcut(event)) return;
      event.preventDefault();
      latest.current.open();
    };
    target.addEventListener("keydown", onKey);
    return () => target.removeEventListener("keydown", onKey);
  }, [target]);
}
