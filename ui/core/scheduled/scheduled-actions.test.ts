import { afterEach, beforeEach, describe, expect, expectTypeOf, it, vi } from "vitest";
import type { ApiClient } from "../api";
import { ApiError } from "../api/api-error";
import type { ErrorContext, ToastTone } from "./entries";
import { scheduledOperations } from "./operations";
import { ScheduledActions, type ScheduledActionsDeps } from "./scheduled-actions";
import type { ScheduledActionsApi } from "./service";

type Toast = [string, ToastTone];

function setup(api: Partial<ScheduledActionsApi> = {}) {
  const toasts: Toast[] = [];
  const deps = {
    api: {
      cancelAction: vi.fn(async () => ({})),
      rejectAction: vi.fn(async () => ({})),
      cancelReceivedStatus: vi.fn(async () => ({})),
      quote: vi.fn(async (id: string) => ({ id, lastEmail: null })),
      invoice: vi.fn(async (id: string) => ({ id, status: "EMISE", lastEmail: null })),
      ...api,
    },
    showToast: (text: string, tone: ToastTone) => toasts.push([text, tone]),
    bumpRefresh: vi.fn(),
    // Stands in for the generic message: tells which context was asked for.
    errorMessage: (error: unknown, context: ErrorContext) =>
      `${context}:${error instanceof ApiError ? error.code : "autre"}`,
    openView: vi.fn(),
    updateOpenView: vi.fn(),
  } satisfies ScheduledActionsDeps;
  const actions = new ScheduledActions(deps);
  const ids = () => actions.getState().scheduled.map((e) => e.id);
  return { actions, deps, toasts, ids };
}

beforeEach(() => {
  vi.useFakeTimers();
});

afterEach(() => {
  vi.useRealTimers();
});

describe("local tasks", () => {
  it("records nothing when cancelled after 3 s", async () => {
    const { actions, deps, toasts, ids } = setup();
    const run = vi.fn(async () => ({}));
    actions.schedule(scheduledOperations.stockEntry.entry({ run }));
    await vi.advanceTimersByTimeAsync(3000);
    const [id] = ids();
    await actions.cancel(id ?? "");
    await vi.advanceTimersByTimeAsync(10_000);
    expect(run).not.toHaveBeenCalled();
    expect(ids()).toEqual([]);
    expect(toasts).toEqual([["Annulé : rien n'a été enregistré.", "info"]]);
    expect(deps.bumpRefresh).not.toHaveBeenCalled();
  });

  it("runs once at the deadline, then shows its toast and increments the refresh counter", async () => {
    const { actions, deps, toasts } = setup();
    let finish: (value: { alreadyAccepted: boolean }) => void = () => {};
    const run = vi.fn(() => new Promise<{ alreadyAccepted: boolean }>((resolve) => (finish = resolve)));
    const onSuccess = vi.fn();
    actions.schedule(scheduledOperations.quoteAcceptance.entry({ quoteId: "q1", run, onSuccess }));

    await vi.advanceTimersByTimeAsync(4999);
    expect(run).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    // Ticks racing the run, and a tick called by hand, change nothing.
    actions.tick();
    actions.tick();
    await vi.advanceTimersByTimeAsync(2000);
    expect(run).toHaveBeenCalledTimes(1);
    expect(actions.getState()).toEqual({ scheduled: [], running: ["devis-accord-q1"] });
    expect(deps.bumpRefresh).not.toHaveBeenCalled();

    finish({ alreadyAccepted: true });
    await vi.advanceTimersByTimeAsync(0);
    expect(actions.getState().running).toEqual([]);
    expect(toasts).toEqual([["Ce devis était déjà accepté.", "ok"]]);
    expect(onSuccess).toHaveBeenCalledWith({ alreadyAccepted: true });
    expect(deps.bumpRefresh).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(10_000);
    expect(run).toHaveBeenCalledTimes(1);
  });

  it("counts two entries down independently", async () => {
    const { actions } = setup();
    const first = vi.fn(async () => ({}));
    const second = vi.fn(async () => ({}));
    actions.schedule(scheduledOperations.bankMatch.entry({ lineId: "l1", kind: "FACTURE", run: first }));
    await vi.advanceTimersByTimeAsync(2000);
    actions.schedule(scheduledOperations.bankMatch.entry({ lineId: "l2", kind: "IGNOREE", run: second }));
    expect(actions.getState().scheduled.map((e) => [e.id, e.deadline - Date.now()])).toEqual([
      ["banque-ligne-l1", 3000],
      ["banque-ligne-l2", 5000],
    ]);
    await vi.advanceTimersByTimeAsync(3000);
    expect(first).toHaveBeenCalledTimes(1);
    expect(second).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(2000);
    expect(second).toHaveBeenCalledTimes(1);
  });

  it("replaces an entry scheduled again under the same id: only the last task runs, five seconds after it", async () => {
    const { actions } = setup();
    const old = vi.fn(async () => ({}));
    const fresh = vi.fn(async () => ({}));
    actions.schedule(scheduledOperations.declaration.entry({ periodStart: "2025-01-01", run: old }));
    await vi.advanceTimersByTimeAsync(3000);
    actions.schedule(scheduledOperations.declaration.entry({ periodStart: "2025-01-01", run: fresh }));
    await vi.advanceTimersByTimeAsync(4000);
    expect(fresh).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1000);
    expect(old).not.toHaveBeenCalled();
    expect(fresh).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["invoice issue", scheduledOperations.invoiceIssue.entry({ invoiceId: "f1", run: fails }), "facture"],
    ["payment", scheduledOperations.payment.entry({ invoiceId: "f1", run: fails }), "facture"],
    ["receipt", scheduledOperations.receiptAdd.entry({ run: fails }), "chiffres"],
    ["declaration", scheduledOperations.declaration.entry({ periodStart: "2025-04-01", run: fails }), "chiffres"],
    ["bank import", scheduledOperations.bankImport.entry({ run: fails }), "banque"],
    ["VAT paid", scheduledOperations.vatPaid.entry({ run: fails }), "banque"],
    ["stock entry", scheduledOperations.stockEntry.entry({ run: fails }), "general"],
    ["acceptance", scheduledOperations.quoteAcceptance.entry({ quoteId: "q", run: fails }), "general"],
  ])("a failed %s shows the message of its domain, then refreshes", async (_name, task, context) => {
    const { actions, deps, toasts } = setup();
    actions.schedule(task);
    await vi.advanceTimersByTimeAsync(5000);
    expect(toasts).toEqual([[`${context}:STOCK_HORS_BORNES`, "info"]]);
    expect(deps.bumpRefresh).toHaveBeenCalledTimes(1);
    expect(actions.getState().running).toEqual([]);
  });

  it("reads a failed invoice task's invoice again for its open view", async () => {
    const { actions, deps } = setup({ invoice: vi.fn(async (id: string) => ({ id, status: "BROUILLON" })) });
    const onFailure = vi.fn();
    actions.schedule(scheduledOperations.invoiceIssue.entry({ invoiceId: "f9", route: null, run: fails, onFailure }));
    await vi.advanceTimersByTimeAsync(5000);
    expect(onFailure).toHaveBeenCalledWith(expect.any(ApiError));
    expect(deps.api.invoice).toHaveBeenCalledWith("f9");
    expect(deps.updateOpenView).toHaveBeenCalledWith({
      type: "invoice",
      id: "f9",
      invoice: { id: "f9", status: "BROUILLON" },
    });
  });

  it("words a failure with the API client's errorMessage when the frame gives none", async () => {
    const toasts: [string, ToastTone][] = [];
    const { deps } = setup();
    const actions = new ScheduledActions({
      ...deps,
      errorMessage: undefined,
      showToast: (t, tone) => toasts.push([t, tone]),
    });
    actions.schedule(
      scheduledOperations.stockEntry.entry({
        run: async () => {
          throw new ApiError(0, "RESEAU");
        },
      }),
    );
    await vi.advanceTimersByTimeAsync(5000);
    expect(toasts).toEqual([["Impossible de joindre Ardoxa. Vérifiez votre connexion internet.", "info"]]);
  });

  it("drops unrun local tasks when the frame goes away", async () => {
    const { actions } = setup();
    const run = vi.fn(async () => ({}));
    actions.schedule(scheduledOperations.receiptCancel.entry({ receiptId: "r1", run }));
    actions.stop();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(run).not.toHaveBeenCalled();
  });
});

async function fails(): Promise<never> {
  throw new ApiError(409, "STOCK_HORS_BORNES");
}

describe("server-held sends", () => {
  it("takes the frame's API client as it is", () => {
    expectTypeOf<ApiClient>().toExtend<ScheduledActionsApi>();
  });

  const quote = { id: "q1", lastEmail: { at: "2025-03-01T10:00:00Z" } };
  const form = { to: "client@example.fr", subject: "Devis", text: "Bonjour" };

  it("at the deadline says it was sent, then reads the quote until its last e-mail changed", async () => {
    const reads = [quote, { id: "q1", lastEmail: { at: "2025-03-02T09:00:00Z" } }];
    const { actions, deps, toasts } = setup({ quote: vi.fn(async () => reads.shift() ?? quote) });
    actions.schedule(scheduledOperations.quoteEmail.entry({ actionId: "act-1", quote, form }));
    expect(actions.getState().scheduled[0]?.label).toBe("Envoi du devis programmé");
    await vi.advanceTimersByTimeAsync(5000);
    expect(toasts).toEqual([["Envoyé.", "ok"]]);
    expect(deps.bumpRefresh).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(2499);
    expect(deps.api.quote).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(deps.api.quote).toHaveBeenCalledTimes(1); // unchanged: read again 5 s later
    await vi.advanceTimersByTimeAsync(5000);
    expect(deps.api.quote).toHaveBeenCalledTimes(2); // changed: no third read
    await vi.advanceTimersByTimeAsync(30_000);
    expect(deps.api.quote).toHaveBeenCalledTimes(2);
    expect(deps.updateOpenView).toHaveBeenLastCalledWith({
      type: "quote",
      id: "q1",
      quote: { id: "q1", lastEmail: { at: "2025-03-02T09:00:00Z" } },
    });
  });

  it("reads an invoice at most three times, 2.5 s, 7.5 s and 17.5 s after the send, while nothing changed", async () => {
    const { actions, deps } = setup();
    const invoice = { id: "f1", kind: "FACTURE", lastEmail: null };
    actions.schedule(scheduledOperations.invoiceEmail.entry({ actionId: "act-2", invoice, form }));
    await vi.advanceTimersByTimeAsync(5000);
    const readAt: number[] = [];
    vi.mocked(deps.api.invoice).mockImplementation(async (id: string) => {
      readAt.push(Date.now());
      return { id, status: "EMISE", lastEmail: null };
    });
    const sentAt = Date.now();
    await vi.advanceTimersByTimeAsync(60_000);
    expect(readAt.map((t) => t - sentAt)).toEqual([2500, 7500, 17500]);
  });

  it("cancelled in time: stops and rejects the action, then reopens the form as approved", async () => {
    const { actions, deps, toasts, ids } = setup();
    actions.schedule(scheduledOperations.quoteEmail.entry({ actionId: "act-1", quote, form }));
    await vi.advanceTimersByTimeAsync(3000);
    await actions.cancel("act-1");
    expect(ids()).toEqual([]);
    expect(deps.api.cancelAction).toHaveBeenCalledWith("act-1");
    expect(deps.api.rejectAction).toHaveBeenCalledWith("act-1");
    expect(toasts).toEqual([["Envoi annulé : rien n'est parti.", "info"]]);
    expect(deps.openView).toHaveBeenCalledWith({ name: "devis-envoi", params: { quote, initial: form } });
    await vi.advanceTimersByTimeAsync(30_000);
    expect(toasts).toHaveLength(1);
  });

  it("too late to cancel an invoice e-mail: says it already left and reads the invoice again", async () => {
    const { actions, deps, toasts } = setup({
      cancelAction: vi.fn(async () => {
        throw new ApiError(409, "TROP_TARD");
      }),
      invoice: vi.fn(async (id: string) => ({ id, status: "EMISE", lastEmail: { at: "2025-03-02T09:00:00Z" } })),
    });
    const invoice = { id: "f1", kind: "AVOIR", lastEmail: null };
    actions.schedule(scheduledOperations.invoiceEmail.entry({ actionId: "act-3", invoice, form }));
    await vi.advanceTimersByTimeAsync(1000);
    await actions.cancel("act-3");
    expect(toasts).toEqual([["Trop tard, c'est déjà parti.", "info"]]);
    expect(deps.api.rejectAction).not.toHaveBeenCalled();
    expect(deps.openView).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(2500);
    expect(deps.updateOpenView).toHaveBeenCalledWith({
      type: "invoice",
      id: "f1",
      invoice: { id: "f1", status: "EMISE", lastEmail: { at: "2025-03-02T09:00:00Z" } },
    });
    await vi.advanceTimersByTimeAsync(30_000);
    expect(deps.api.invoice).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["the service refuses", new ApiError(404, "INTROUVABLE")],
    ["the network fails", new ApiError(0, "RESEAU")],
  ])("cancelling a send fails otherwise when %s", async (_case, error) => {
    const { actions, toasts } = setup({
      cancelAction: vi.fn(async () => {
        throw error;
      }),
    });
    actions.schedule(scheduledOperations.folderEmail.entry({ actionId: "act-4", folder: { id: "d1" }, form }));
    await actions.cancel("act-4");
    expect(toasts).toEqual([["Une erreur est survenue. Réessayez.", "info"]]);
  });

  it("a prepared action from the approvals view is only stopped", async () => {
    const { actions, deps, toasts } = setup();
    actions.schedule(scheduledOperations.preparedAction.entry({ actionId: "act-5" }));
    expect(actions.getState().scheduled[0]?.label).toBe("Envoi programmé");
    await actions.cancel("act-5");
    expect(deps.api.cancelAction).toHaveBeenCalledWith("act-5");
    expect(deps.api.rejectAction).not.toHaveBeenCalled();
    expect(toasts).toEqual([["Envoi annulé.", "info"]]);
    expect(deps.bumpRefresh).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["cancelled", undefined, "Annulé : rien n'est parti."],
    ["refused", new ApiError(409, "TROP_TARD"), "recues:TROP_TARD"],
  ])("a received-invoice status %s in time", async (_case, error, text) => {
    const { actions, deps, toasts } = setup({
      cancelReceivedStatus: vi.fn(async () => {
        if (error) throw error;
        return {};
      }),
    });
    const id = actions.schedule(
      scheduledOperations.receivedStatus.entry({ requestId: "req-1", receivedId: "rc-1", status: "PAYEE" }),
    );
    expect(id).toBe("recue-req-1");
    await actions.cancel(id);
    expect(deps.api.cancelReceivedStatus).toHaveBeenCalledWith("rc-1");
    expect(toasts).toEqual([[text, "info"]]);
    expect(deps.bumpRefresh).toHaveBeenCalledTimes(1);
  });

  it.each([
    [
      "document e-mail",
      scheduledOperations.documentEmail.entry({ actionId: "a", doc: { id: "doc" }, form }),
      [2500, 6000],
    ],
    [
      "received-invoice status",
      scheduledOperations.receivedStatus.entry({ requestId: "r", receivedId: "rc", status: "VALIDEE" }),
      [1500, 4000],
    ],
    ["prepared action", scheduledOperations.preparedAction.entry({ actionId: "a" }), []],
  ])("after a %s the refresh counter is incremented at once and at its later times", async (_n, entry, later) => {
    const { actions, deps } = setup();
    actions.schedule(entry);
    await vi.advanceTimersByTimeAsync(5000);
    const sentAt = Date.now();
    const bumps: number[] = [];
    deps.bumpRefresh.mockImplementation(() => bumps.push(Date.now() - sentAt));
    await vi.advanceTimersByTimeAsync(20_000);
    expect(deps.bumpRefresh).toHaveBeenCalledTimes(1 + later.length);
    expect(bumps).toEqual(later);
  });
});
