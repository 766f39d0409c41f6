import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { StrictMode, useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../api/api-error";
import type { ToastTone } from "./entries";
import { scheduledOperations } from "./operations";
import { ScheduledActionsBar, ScheduledActionsProvider, useScheduledActions } from "./ScheduledActionsProvider";
import { type BarLayout, type BarToast, ScheduledBarView } from "./ScheduledBar";
import type { ScheduledActionsApi } from "./service";

const api: ScheduledActionsApi = {
  cancelAction: async () => ({}),
  rejectAction: async () => ({}),
  cancelReceivedStatus: async () => ({}),
  quote: async (id) => ({ id }),
  invoice: async (id) => ({ id }),
};

/** A view of an issued invoice: schedules a payment and shows what is pending. */
function InvoiceView({ run }: { run: () => Promise<unknown> }) {
  const { schedule, pending } = useScheduledActions();
  return (
    <div>
      <p data-testid="state">{pending.invoiceProgress("f1") ?? "À payer"}</p>
      <button type="button" onClick={() => schedule(scheduledOperations.payment.entry({ invoiceId: "f1", run }))}>
        Payer
      </button>
      <button
        type="button"
        onClick={() => schedule(scheduledOperations.bankMatch.entry({ lineId: "l1", kind: "FACTURE", run }))}
      >
        Pointer
      </button>
    </div>
  );
}

/** The frame as far as the bar is concerned: the toast, the refresh counter, the layout. */
function Frame({ run, layout, onBump }: { run: () => Promise<unknown>; layout?: BarLayout; onBump?: () => void }) {
  const [toast, setToast] = useState<BarToast | null>(null);
  const [refreshKey, setRefreshKey] = useState(0);
  return (
    <ScheduledActionsProvider
      api={api}
      showToast={(text: string, tone: ToastTone) => setToast({ text, tone })}
      bumpRefresh={() => {
        onBump?.();
        setRefreshKey((k) => k + 1);
      }}
      errorMessage={(error) =>
        error instanceof ApiError && error.code === "PAIEMENT_INTROUVABLE"
          ? "Ce paiement est introuvable."
          : "Une erreur est survenue. Réessayez."
      }
      layout={layout}
    >
      <p data-testid="refresh">{refreshKey}</p>
      <InvoiceView run={run} />
      <ScheduledActionsBar toast={toast} />
    </ScheduledActionsProvider>
  );
}

const cancelButtons = () => screen.queryAllByRole("button", { name: /^Annuler/ }).map((b) => b.textContent);

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("the bar of scheduled actions", () => {
  it("counts down from Annuler (5 s) and records nothing when cancelled after 3 s", async () => {
    const run = vi.fn(async () => ({}));
    render(<Frame run={run} />);
    fireEvent.click(screen.getByText("Payer"));
    expect(screen.getByText("Paiement programmé")).toBeTruthy();
    expect(cancelButtons()).toEqual(["Annuler (5 s)"]);
    expect(screen.getByTestId("state").textContent).toBe("Paiement en cours d'enregistrement…");

    await act(() => vi.advanceTimersByTimeAsync(2000));
    expect(cancelButtons()).toEqual(["Annuler (3 s)"]);
    await act(() => vi.advanceTimersByTimeAsync(1000));
    expect(cancelButtons()).toEqual(["Annuler (2 s)"]);

    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Annuler (2 s)" })));
    expect(cancelButtons()).toEqual([]);
    expect(screen.getByRole("status").textContent).toBe("Annulé : rien n'a été enregistré.");
    expect(screen.getByTestId("state").textContent).toBe("À payer");
    await act(() => vi.advanceTimersByTimeAsync(10_000));
    expect(run).not.toHaveBeenCalled();
    expect(screen.getByTestId("refresh").textContent).toBe("0");
  });

  it("shows two entries, each with its own countdown, the toast under them", async () => {
    render(<Frame run={async () => ({})} />);
    fireEvent.click(screen.getByText("Payer"));
    await act(() => vi.advanceTimersByTimeAsync(2400));
    fireEvent.click(screen.getByText("Pointer"));
    expect(cancelButtons()).toEqual(["Annuler (3 s)", "Annuler (5 s)"]);
    await act(() => vi.advanceTimersByTimeAsync(2600));
    // The payment ran and said so; the match still counts down.
    expect(cancelButtons()).toEqual(["Annuler (3 s)"]);
    const bar = screen.getByText("Pointage programmé").closest(".scheduled-bar");
    const status = screen.getByRole("status");
    expect(status.textContent).toBe("Paiement enregistré.");
    expect(status.className).toContain("scheduled-bar__toast--ok");
    expect(bar?.lastElementChild?.lastElementChild).toBe(status);
  });

  it("runs a local task once however often the frame renders, then increments the refresh counter", async () => {
    let finish: () => void = () => {};
    const run = vi.fn(() => new Promise<object>((resolve) => (finish = () => resolve({}))));
    const onBump = vi.fn();
    const { rerender } = render(
      <StrictMode>
        <Frame run={run} onBump={onBump} />
      </StrictMode>,
    );
    fireEvent.click(screen.getByText("Payer"));
    for (let i = 0; i < 30; i++) {
      await act(() => vi.advanceTimersByTimeAsync(200));
      rerender(
        <StrictMode>
          <Frame run={run} onBump={onBump} />
        </StrictMode>,
      );
    }
    expect(run).toHaveBeenCalledTimes(1);
    // Still running: the view keeps its pending text although the bar is empty.
    expect(cancelButtons()).toEqual([]);
    expect(screen.getByTestId("state").textContent).toBe("Paiement en cours d'enregistrement…");
    await act(async () => finish());
    expect(screen.getByTestId("state").textContent).toBe("À payer");
    expect(onBump).toHaveBeenCalledTimes(1);
    expect(run).toHaveBeenCalledTimes(1);
  });

  it("shows the domain's message when the run fails", async () => {
    const run = vi.fn(async () => {
      throw new ApiError(404, "PAIEMENT_INTROUVABLE");
    });
    render(<Frame run={run} />);
    fireEvent.click(screen.getByText("Payer"));
    await act(() => vi.advanceTimersByTimeAsync(5000));
    const status = screen.getByRole("status");
    expect(status.textContent).toBe("Ce paiement est introuvable.");
    expect(status.className).toContain("scheduled-bar__toast--info");
    expect(screen.getByTestId("refresh").textContent).toBe("1");
  });

  it("starts right of the sidebar in the sidebar layout only", () => {
    const { rerender } = render(<ScheduledBarView entries={[]} now={0} onCancel={() => {}} />);
    expect(document.querySelector(".scheduled-bar")).toBeNull();
    const entries = [{ id: "a", deadline: 5000, label: "Import programmé" }];
    rerender(<ScheduledBarView entries={entries} now={0} onCancel={() => {}} layout="shell" />);
    expect(document.querySelector(".scheduled-bar")?.classList.contains("scheduled-bar--shell")).toBe(true);
    rerender(<ScheduledBarView entries={entries} now={0} onCancel={() => {}} layout="column" />);
    expect(document.querySelector(".scheduled-bar")?.classList.contains("scheduled-bar--shell")).toBe(false);
    expect(document.querySelector("[style]")).toBeNull();
  });
});
