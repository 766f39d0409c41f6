// The invoice and deposit editors on screen: "Retour à mes factures" waits
// for the running save, a line that cannot be read stops it, and both delete
// confirmations.
import { act, cleanup, fireEvent, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { renderInFrame, stubFrame } from "../../core/frame/frame-services.fixture";
import { DepositEditorView } from "./DepositEditor";
import { InvoiceEditorView } from "./InvoiceEditor";

afterEach(cleanup);
beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

const draft = {
  id: "i1",
  kind: "FACTURE",
  status: "BROUILLON",
  client: null,
  quote: null,
  site: null,
  operationDate: "2026-03-02",
  purchaseOrder: null,
  paymentDays: 30,
  note: null,
  chargesVat: true,
  lines: [
    {
      catalogItemId: null,
      label: "Pose",
      unit: "METRE",
      qtyMilli: 2000,
      unitPriceCents: 4500,
      vatCategory: "NORMAL",
      nature: "SERVICE",
    },
  ],
  deductions: [],
};

function released() {
  let release: () => void = () => undefined;
  const promise = new Promise<void>((done) => {
    release = done;
  });
  return { promise, release: () => release() };
}

function openInvoice(saveInvoice: (...args: unknown[]) => Promise<unknown>) {
  const frame = stubFrame({
    clients: vi.fn(async () => []),
    vatCategories: vi.fn(async () => ({ confirmed: true, chargesVat: true, options: [] })),
    saveInvoice: vi.fn(saveInvoice),
    discardInvoice: vi.fn(async () => undefined),
  });
  renderInFrame(<InvoiceEditorView params={{ invoice: draft }} />, frame);
  return frame;
}

describe("the invoice editor", () => {
  it("goes back only once the running save is done", async () => {
    const save = released();
    const frame = openInvoice(() => save.promise);
    fireEvent.change(screen.getByLabelText("Note pour le client (facultatif)"), { target: { value: "Merci" } });
    await act(() => vi.advanceTimersByTimeAsync(800));
    expect(screen.getByRole("status").textContent).toContain("Enregistrement…");
    fireEvent.click(screen.getByRole("button", { name: "Retour à mes factures" }));
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect((screen.getByRole("button", { name: "Retour à mes factures" }) as HTMLButtonElement).disabled).toBe(true);
    expect(frame.navigate).not.toHaveBeenCalled();
    save.release();
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(frame.navigate).toHaveBeenCalledWith(expect.objectContaining({ name: "factures" }));
  });

  it("stays with the message when a line cannot be read", async () => {
    const frame = openInvoice(async () => undefined);
    fireEvent.change(screen.getByLabelText("Prix HT (€)"), { target: { value: "douze" } });
    fireEvent.click(screen.getByRole("button", { name: "Voir et émettre" }));
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(screen.getByRole("alert").textContent).toContain("Complétez ou retirez les lignes signalées.");
    expect(screen.getByRole("status").textContent).toContain("À compléter avant d'enregistrer.");
    expect(frame.navigate).not.toHaveBeenCalled();
    expect(frame.client.saveInvoice).not.toHaveBeenCalled();
  });

  it("asks before deleting, then waits for the running save", async () => {
    const save = released();
    const frame = openInvoice(() => save.promise);
    fireEvent.change(screen.getByLabelText("Note pour le client (facultatif)"), { target: { value: "Merci" } });
    await act(() => vi.advanceTimersByTimeAsync(800));
    fireEvent.click(screen.getByRole("button", { name: "Supprimer ce brouillon" }));
    const question = screen.getByRole("alertdialog");
    expect(question.textContent).toContain("Supprimer ce brouillon ? Il ne pourra pas être retrouvé.");
    fireEvent.click(screen.getByRole("button", { name: "Oui, supprimer" }));
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(frame.client.discardInvoice).not.toHaveBeenCalled();
    save.release();
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(frame.client.discardInvoice).toHaveBeenCalledWith("i1");
    expect(frame.toast).toHaveBeenCalledWith("Brouillon supprimé.", "info");
    expect(frame.navigate).toHaveBeenCalledWith(expect.objectContaining({ name: "factures" }));
  });
});

describe("the deposit editor", () => {
  it("asks its own question before deleting, and keeps the draft on Non", async () => {
    const frame = stubFrame({ discardInvoice: vi.fn(async () => undefined) });
    const deposit = {
      id: "d1",
      kind: "ACOMPTE",
      status: "BROUILLON",
      quote: { id: "q1", number: "D-2026-0003" },
      client: { id: "c1", name: "Hélène Bérard" },
      operationDate: "2026-03-02",
      paymentDays: 30,
      note: null,
      totalTtcCents: 0,
      deposit: {
        mode: "POURCENTAGE",
        value: null,
        quoteDepositBp: null,
        quoteTotalTtcCents: 100_001,
        alreadyRequestedCents: 0,
        remainingCents: 100_001,
      },
    };
    renderInFrame(<DepositEditorView params={{ invoice: deposit }} />, frame);
    expect(screen.getByRole("heading", { level: 1 }).textContent).toContain("Acompte sur le devis D-2026-0003");
    expect(screen.queryByLabelText(/L'acompte prévu au devis/)).toBeNull();
    fireEvent.change(screen.getByLabelText("Pourcentage"), { target: { value: "40" } });
    expect(screen.getByText("Acompte demandé : 400,00 € TTC")).toBeTruthy();
    fireEvent.click(screen.getByRole("button", { name: "Supprimer ce brouillon" }));
    expect(screen.getByRole("alertdialog").textContent).toContain(
      "Supprimer ce brouillon d'acompte ? Il n'a pas de numéro : rien d'autre ne change.",
    );
    fireEvent.click(screen.getByRole("button", { name: "Non" }));
    expect(screen.queryByRole("alertdialog")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Supprimer ce brouillon" }));
    fireEvent.click(screen.getByRole("button", { name: "Oui, supprimer" }));
    await act(() => vi.advanceTimersByTimeAsync(0));
    expect(frame.client.discardInvoice).toHaveBeenCalledWith("d1");
    expect(frame.navigate).toHaveBeenCalledWith(expect.objectContaining({ name: "factures" }));
  });
});
