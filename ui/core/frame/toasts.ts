// Passing messages: one at a time, each cleared 3 s after it was shown; a new
// one replaces the current one and starts its own 3 s.

export const TOAST_MS = 3000;

export type ToastTone = "ok" | "info";

export interface Toast {
  /** Distinguishes two toasts with the same text, so the view restarts its announcement. */
  readonly id: number;
  readonly text: string;
  readonly tone: ToastTone;
}

export interface Toasts {
  show(text: string, tone?: ToastTone): void;
  clear(): void;
  dispose(): void;
}

export function createToasts(onChange: (toast: Toast | null) => void): Toasts {
  let timer: ReturnType<typeof setTimeout> | null = null;
  let next = 1;
  const stopTimer = () => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
  };
  return {
    show(text, tone = "ok") {
      stopTimer();
      onChange({ id: next++, text, tone });
      timer = setTimeout(() => {
        timer = null;
        onChange(null);
      }, TOAST_MS);
    },
    clear() {
      stopTimer();
      onChange(null);
    },
    dispose: stopTimer,
  };
}
