import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createToasts, type Toast } from "./toasts";

describe("toasts", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it("show one at a time, each for 3 s from when it was shown", () => {
    const seen: (Toast | null)[] = [];
    const toasts = createToasts((t) => seen.push(t));
    toasts.show("Enregistré.");
    expect(seen.at(-1)).toMatchObject({ text: "Enregistré.", tone: "ok" });
    vi.advanceTimersByTime(2000);
    toasts.show("Annulé : rien n'a été enregistré.", "info");
    vi.advanceTimersByTime(2999);
    expect(seen.at(-1)).toMatchObject({ text: "Annulé : rien n'a été enregistré.", tone: "info" });
    vi.advanceTimersByTime(1);
    expect(seen.at(-1)).toBeNull();
    expect(seen.filter((t) => t === null)).toHaveLength(1);
  });

  it("give the same text shown twice two identities", () => {
    const seen: (Toast | null)[] = [];
    const toasts = createToasts((t) => seen.push(t));
    toasts.show("Envoyé.");
    toasts.show("Envoyé.");
    expect(seen[0]?.id).not.toBe(seen[1]?.id);
    toasts.dispose();
    vi.advanceTimersByTime(5000);
    expect(seen).toHaveLength(2);
  });
});
