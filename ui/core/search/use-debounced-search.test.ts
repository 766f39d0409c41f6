import { act, renderHook } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { SEARCH_DELAY_MS, type SearchCall, useDebouncedSearch } from "./use-debounced-search";

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

/** A search whose answers the test gives, recording what was asked and each call's signal. */
function searchStub() {
  const calls: { text: string; signal: AbortSignal; answer: (value: unknown) => void }[] = [];
  const search: SearchCall = (text, signal) =>
    new Promise((resolve) => {
      calls.push({ text, signal, answer: resolve });
    });
  return { search, calls };
}

const answer = (label: string) => ({
  groups: [{ key: "CLIENTS", items: [{ id: label, label, archived: false }] }],
});

describe("the debounced search", () => {
  it("typing quickly sends only the last text, 300 ms after the last key", () => {
    const { search, calls } = searchStub();
    const { rerender } = renderHook(({ text }) => useDebouncedSearch(search, text), { initialProps: { text: "" } });
    for (const text of ["h", "he", "hel", "hele"]) {
      rerender({ text });
      act(() => void vi.advanceTimersByTime(SEARCH_DELAY_MS - 50));
    }
    expect(calls).toEqual([]);
    act(() => void vi.advanceTimersByTime(50));
    expect(calls.map((c) => c.text)).toEqual(["hele"]);
  });

  it.each([
    ["one letter sends nothing", "a", []],
    ["one digit sends", "7", ["7"]],
    ["a blank text sends nothing", "   ", []],
  ])("%s", (_, text, sent) => {
    const { search, calls } = searchStub();
    const { result } = renderHook(() => useDebouncedSearch(search, text));
    act(() => void vi.advanceTimersByTime(SEARCH_DELAY_MS));
    expect(calls.map((c) => c.text)).toEqual(sent);
    expect(result.current.status).toBe(sent.length > 0 ? "running" : "idle");
  });

  it("a change cancels the request in flight, whose answer is never shown", async () => {
    const { search, calls } = searchStub();
    const { result, rerender } = renderHook(({ text }) => useDebouncedSearch(search, text), {
      initialProps: { text: "lé" },
    });
    act(() => void vi.advanceTimersByTime(SEARCH_DELAY_MS));
    rerender({ text: "léa" });
    expect(calls[0]?.signal.aborted).toBe(true);
    await act(async () => calls[0]?.answer(answer("old")));
    expect(result.current.status).toBe("running");
    act(() => void vi.advanceTimersByTime(SEARCH_DELAY_MS));
    await act(async () => calls[1]?.answer(answer("Léa")));
    expect(result.current).toMatchObject({ status: "done", groups: [{ key: "CLIENTS", items: [{ label: "Léa" }] }] });
  });

  it("does not search while disabled (offline)", () => {
    const { search, calls } = searchStub();
    const { result } = renderHook(() => useDebouncedSearch(search, "léa", false));
    act(() => void vi.advanceTimersByTime(SEARCH_DELAY_MS * 2));
    expect(calls).toEqual([]);
    expect(result.current.status).toBe("idle");
  });
});
