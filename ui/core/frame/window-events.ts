// The parts of the page's window the frame listens to: the online flag and
// its events, and the document's visibility.

export interface EventSource {
  addEventListener(type: string, listener: () => void): void;
  removeEventListener(type: string, listener: () => void): void;
}

export interface WindowEvents extends EventSource {
  readonly navigator?: { readonly onLine?: boolean };
  readonly document?: EventSource & { readonly visibilityState?: string };
}

/** Calls `listener` each time the window becomes visible; gives the function that stops it. */
export function onVisible(win: WindowEvents | undefined, listener: () => void): () => void {
  const doc = win?.document;
  if (!doc) return () => undefined;
  const handler = () => {
    if (doc.visibilityState === "visible") listener();
  };
  doc.addEventListener("visibilitychange", handler);
  return () => doc.removeEventListener("visibilitychange", handler);
}

/** Calls `listener` at each event of that type on the window; gives the function that stops it. */
export function onWindow(win: WindowEvents | undefined, type: string, listener: () => void): () => void {
  if (!win) return () => undefined;
  win.addEventListener(type, listener);
  return () => win.removeEventListener(type, listener);
}
