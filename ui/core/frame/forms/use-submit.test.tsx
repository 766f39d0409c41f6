import { act, renderHook } from "@testing-library/react";
import type { FormEvent } from "react";
import { describe, expect, it, vi } from "vitest";
import { ApiError } from "../../api";
import { type SubmitOptions, useSubmit } from "./use-submit";

const formEvent = () => ({ preventDefault: vi.fn() }) as unknown as FormEvent;

describe("useSubmit", () => {
  it.each<[string, () => Promise<unknown>, SubmitOptions, boolean, string | null]>([
    ["a success ends busy", async () => undefined, {}, false, null],
    ["a success that leaves the view stays busy", async () => undefined, { leavesView: true }, true, null],
    [
      "a failure ends busy, in the context's words",
      async () => Promise.reject(new ApiError(401, "CODE_INVALIDE")),
      { leavesView: true },
      false,
      "Le code n'est pas bon ou a expiré. Demandez-en un nouveau.",
    ],
  ])("%s", async (_, action, options, busy, error) => {
    const { result } = renderHook(() => useSubmit("connexion"));
    await act(() => result.current.run(action, options));
    expect(result.current.busy).toBe(busy);
    expect(result.current.error).toBe(error);
  });

  it("words a failure its own way, clears it on the next action, and starts nothing while busy", async () => {
    const { result } = renderHook(() => useSubmit(() => "Refusé."));
    await act(() => result.current.run(async () => Promise.reject(new Error("no"))));
    expect(result.current.error).toBe("Refusé.");

    let finish: () => void = () => undefined;
    const first = vi.fn(() => new Promise<void>((resolve) => (finish = resolve)));
    const second = vi.fn(async () => undefined);
    const event = formEvent();
    act(() => result.current.submit(first)(event));
    expect(event.preventDefault).toHaveBeenCalled();
    expect(result.current.busy).toBe(true);
    expect(result.current.error).toBeNull();
    act(() => result.current.submit(second)(formEvent()));
    expect(second).not.toHaveBeenCalled();
    await act(async () => finish());
    expect(result.current.busy).toBe(false);
    expect(first).toHaveBeenCalledOnce();
  });
});
