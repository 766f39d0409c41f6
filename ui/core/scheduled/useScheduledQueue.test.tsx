import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { QueueEntry } from "./queue";
import { CountdownBar } from "./ScheduledBar";
import { type ScheduledQueueOptions, useScheduledQueue } from "./useScheduledQueue";

interface Capture extends QueueEntry {
  readonly outboxId: string;
}

/** A capture panel with its own queue: each capture waits five seconds before it is released. */
function CapturePanel(props: ScheduledQueueOptions<Capture>) {
  const queue = useScheduledQueue<Capture>(props);
  return (
    <div>
      <button type="button" onClick={() => queue.schedule({ id: "c1", label: "Photo prête", outboxId: "o1" })}>
        Photo
      </button>
      <button type="button" onClick={() => queue.schedule({ id: "c2", label: "Vocal prêt · 0:12", outboxId: "o2" })}>
        Vocal
      </button>
      <CountdownBar clock={queue.clock} entries={queue.scheduled} onCancel={queue.cancel} />
    </div>
  );
}

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("a view's own queue", () => {
  it("releases at the deadline, drops on cancel, and hands back what is left when the view goes away", async () => {
    const onElapsed = vi.fn();
    const onCancelled = vi.fn();
    const onLeave = vi.fn();
    const { unmount } = render(<CapturePanel onElapsed={onElapsed} onCancelled={onCancelled} onLeave={onLeave} />);

    fireEvent.click(screen.getByText("Photo"));
    await act(() => vi.advanceTimersByTimeAsync(1000));
    fireEvent.click(screen.getByText("Vocal"));
    expect(screen.getAllByRole("button", { name: /^Annuler/ }).map((b) => b.textContent)).toEqual([
      "Annuler (4 s)",
      "Annuler (5 s)",
    ]);
    await act(() => vi.advanceTimersByTimeAsync(4000));
    expect(onElapsed).toHaveBeenCalledTimes(1);
    expect(onElapsed.mock.calls[0]?.[0]).toMatchObject({ id: "c1", outboxId: "o1" });

    fireEvent.click(screen.getByText("Vocal"));
    fireEvent.click(screen.getByRole("button", { name: "Annuler (5 s)" }));
    expect(onCancelled.mock.calls[0]?.[0]).toMatchObject({ id: "c2" });

    fireEvent.click(screen.getByText("Vocal"));
    unmount();
    expect(onLeave.mock.calls[0]?.[0]).toMatchObject([{ id: "c2", outboxId: "o2" }]);
    await vi.advanceTimersByTimeAsync(10_000);
    expect(onElapsed).toHaveBeenCalledTimes(1);
  });
});
