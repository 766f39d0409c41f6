// What the store needs of the web view: the online state and its events,
// the window's visibility, and the cross-window lock where there is one.

export interface LockManagerLike {
  request<T>(
    name: string,
    options: { mode: "exclusive"; signal?: AbortSignal },
    callback: () => Promise<T>,
  ): Promise<T>;
}

export interface WebViewEnvironment {
  /** False only when the web view says it is offline. */
  isOnline(): boolean;
  /** Calls the listener at each "online" event; gives the function that stops listening. */
  onOnline(listener: () => void): () => void;
  /** Calls the listener whenever the window becomes visible; gives the function that stops listening. */
  onVisible(listener: () => void): () => void;
  /** The cross-window lock manager, when the web view offers one. */
  readonly locks: LockManagerLike | undefined;
}

/** Device time and timers; replaced in tests. */
export interface Clock {
  now(): number;
  setTimeout(callback: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
}

export const systemClock: Clock = {
  now: () => Date.now(),
  setTimeout: (callback, ms) => globalThis.setTimeout(callback, ms),
  clearTimeout: (handle) => globalThis.clearTimeout(handle as ReturnType<typeof setTimeout>),
};

/** The environment of the page's own window. */
export function browserEnvironment(): WebViewEnvironment {
  const hasWindow = typeof window !== "undefined";
  const nav = typeof navigator === "undefined" ? undefined : navigator;
  const locks = nav && "locks" in nav && nav.locks ? (nav.locks as unknown as LockManagerLike) : undefined;
  return {
    isOnline: () => nav?.onLine !== false,
    onOnline(listener) {
      if (!hasWindow) return () => undefined;
      window.addEventListener("online", listener);
      return () => window.removeEventListener("online", listener);
    },
    onVisible(listener) {
      if (typeof document === "undefined") return () => undefined;
      const changed = () => {
        if (document.visibilityState === "visible") listener();
      };
      document.addEventListener("visibilitychange", changed);
      return () => document.removeEventListener("visibilitychange", changed);
    },
    locks,
  };
}
