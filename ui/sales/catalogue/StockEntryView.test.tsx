import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { FrameContext, type FrameServices } from "../../core/frame/frame-context";
import { stubFrame } from "../../core/frame/frame-services.fixture";
import { type ViewRecord, view } from "../../core/frame/views";
import { type BarToast, ScheduledActionsBar, ScheduledActionsProvider } from "../../core/scheduled";
import { article, stockOf } from "./catalogue-item.fixture";
import { StockEntryView } from "./StockEntryView";

const api = {
  cancelAction: async () => ({}),
  rejectAction: async () => ({}),
  cancelReceivedStatus: async () => ({}),
  quote: async () => ({}),
  invoice: async () => ({}),
};

const item = article({ stock: stockOf(10000), hasMovements: true });
const fresh = article({ stock: stockOf(20000), hasMovements: true });

function Harness({ frame, mode }: { readonly frame: FrameServices; readonly mode: "reception" | "recount" }) {
  const [toast, setToast] = useState<BarToast | null>(null);
  return (
    <FrameContext.Provider value={frame}>
      <ScheduledActionsProvider
        api={api}
        showToast={(text, tone) => setToast({ text, tone })}
        bumpRefresh={() => undefined}
      >
        <StockEntryView params={{ item, mode }} />
        <ScheduledActionsBar toast={toast} />
      </ScheduledActionsProvider>
    </FrameContext.Provider>
  );
}

function renderEntry(mode: "reception" | "recount") {
  const client = {
    reception: vi.fn(async () => fresh),
    recount: vi.fn(async () => fresh),
  };
  const frame = stubFrame(client);
  render(<Harness frame={frame} mode={mode} />);
  return { client, frame };
}

const advance = (ms: number) => act(() => vi.advanceTimersByTimeAsync(ms));

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("a stock entry", () => {
  it("is refused on screen while the quantity does not read, and a reception of 0 is refused", () => {
    const { frame } = renderEntry("reception");
    const field = screen.getByLabelText("Combien en avez-vous reçu ? (pièces)");
    expect(document.activeElement).toBe(field);
    for (const [typed, sentence] of [
      ["1,5", "Cette unité se compte en nombres entiers."],
      ["0", "Écrivez une quantité, par exemple 10 ou 12,5."],
      ["dix", "Écrivez une quantité, par exemple 10 ou 12,5."],
    ]) {
      fireEvent.change(field, { target: { value: typed } });
      fireEvent.click(screen.getByRole("button", { name: "Enregistrer" }));
      expect(screen.getByRole("alert").textContent).toBe(sentence);
    }
    expect(frame.navigate).not.toHaveBeenCalled();
    expect(screen.queryByText("Enregistrement programmé")).toBeNull();
  });

  it("shows what a recount changes, and accepts a recount of 0", () => {
    const { frame } = renderEntry("recount");
    expect(screen.getByText("Enregistré aujourd'hui : 10 pièces")).toBeTruthy();
    const field = screen.getByLabelText("Combien en avez-vous vraiment ? (pièces)");
    fireEvent.change(field, { target: { value: "7" } });
    expect(screen.getByText("Écart : -3 pièces")).toBeTruthy();
    fireEvent.change(field, { target: { value: "0" } });
    expect(screen.getByText("Écart : -10 pièces")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Enregistrer" }));
    expect(frame.navigate).toHaveBeenCalledWith(view("fiche", { item }));
    expect(screen.getByText("Enregistrement programmé")).toBeTruthy();
  });

  it("cancelled after 3 s, sends nothing", async () => {
    const { client, frame } = renderEntry("reception");
    fireEvent.change(screen.getByLabelText("Combien en avez-vous reçu ? (pièces)"), { target: { value: "10" } });
    fireEvent.click(screen.getByRole("button", { name: "Enregistrer" }));
    expect(frame.navigate).toHaveBeenCalledWith(view("fiche", { item }));
    expect(screen.getByRole("button", { name: "Annuler (5 s)" })).toBeTruthy();
    await advance(3000);
    fireEvent.click(screen.getByRole("button", { name: /^Annuler/ }));
    await advance(10_000);
    expect(client.reception).not.toHaveBeenCalled();
    expect(screen.getByText("Annulé : rien n'a été enregistré.")).toBeTruthy();
    expect(frame.patchView).not.toHaveBeenCalled();
  });

  it("at the deadline sends the typed text once, and the open sheet takes the returned item", async () => {
    const { client, frame } = renderEntry("reception");
    fireEvent.change(screen.getByLabelText("Combien en avez-vous reçu ? (pièces)"), { target: { value: " 1 000 " } });
    fireEvent.change(screen.getByLabelText("Note (facultatif)"), { target: { value: " Livraison " } });
    fireEvent.click(screen.getByRole("button", { name: "Enregistrer" }));
    await advance(4800);
    expect(client.reception).not.toHaveBeenCalled();
    await advance(400);
    expect(client.reception).toHaveBeenCalledTimes(1);
    expect(client.reception).toHaveBeenCalledWith("a1", { quantity: "1 000", note: "Livraison" });
    await advance(10_000);
    expect(client.reception).toHaveBeenCalledTimes(1);
    expect(screen.getByText("Enregistré.")).toBeTruthy();

    const patch = vi.mocked(frame.patchView).mock.calls[0]?.[0] as (current: ViewRecord) => ViewRecord | null;
    expect(patch(view("fiche", { item }))).toEqual(view("fiche", { item: fresh }));
    expect(patch(view("catalogue"))).toBeNull();
  });

  it("sends a recount without a note when none is written", async () => {
    const { client } = renderEntry("recount");
    fireEvent.change(screen.getByLabelText("Combien en avez-vous vraiment ? (pièces)"), { target: { value: "7" } });
    fireEvent.change(screen.getByLabelText("Note (facultatif)"), { target: { value: "   " } });
    fireEvent.click(screen.getByRole("button", { name: "Enregistrer" }));
    await advance(5200);
    expect(client.recount).toHaveBeenCalledWith("a1", { counted: "7", note: null });
  });
});
