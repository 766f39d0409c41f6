import { describe, expect, it } from "vitest";
import type { ScheduledEntry } from "./entries";
import { idPrefixes, invoiceTaskId } from "./operations";
import { pendingIndications } from "./pending";
import type { QueueState } from "./queue";

const task = (id: string): ScheduledEntry => ({ kind: "task", id, deadline: 0, label: "" });
const held = (id: string, send: Extract<ScheduledEntry, { kind: "held" }>["send"]): ScheduledEntry => ({
  kind: "held",
  id,
  deadline: 0,
  label: "",
  send,
});

const state = (scheduled: ScheduledEntry[], running: string[] = []): QueueState<ScheduledEntry> => ({
  scheduled,
  running,
});

describe("an issued invoice's progress text", () => {
  it.each<[string, QueueState<ScheduledEntry>, string | null]>([
    ["nothing pending", state([]), null],
    ["another invoice", state([task(invoiceTaskId("paiement", "other"))]), null],
    ["a payment being run", state([], [invoiceTaskId("paiement", "f1")]), "Paiement en cours d'enregistrement…"],
    [
      "a credit note before a payment",
      state([task(invoiceTaskId("paiement", "f1")), task(invoiceTaskId("avoir", "f1"))]),
      "Avoir en cours d'émission…",
    ],
    [
      "an issue before all",
      state([task(invoiceTaskId("correction", "f1"))], [invoiceTaskId("emission", "f1")]),
      "Émission en cours…",
    ],
    ["a correction", state([task(invoiceTaskId("correction", "f1"))]), "Correction en cours…"],
    [
      "an e-mail only",
      state([held("act", { type: "invoice", invoice: { id: "f1" }, form: {} })]),
      "Envoi au client en cours…",
    ],
    [
      "an operation before an e-mail",
      state([held("act", { type: "invoice", invoice: { id: "f1" }, form: {} }), task(invoiceTaskId("paiement", "f1"))]),
      "Paiement en cours d'enregistrement…",
    ],
  ])("%s", (_name, s, text) => {
    expect(pendingIndications(s).invoiceProgress("f1")).toBe(text);
  });
});

describe("the views' indications", () => {
  const s = state(
    [
      task("devis-accord-q1"),
      held("act-1", { type: "quote", quote: { id: "q2" }, form: {} }),
      held("act-2", { type: "folder", folder: { id: "d1" }, form: {} }),
      held("recue-req1", { type: "received", receivedId: "rc1" }),
      held("recue-req2", { type: "received", receivedId: "rc2" }),
      task(`${idPrefixes.receiptCancel}e1`),
      task("recette-8c0e"),
      task("declaration-2025-04-01"),
      task("banque-import-5b2a"),
      task("banque-retrait-b1"),
      task("banque-ligne-l1"),
      task("banque-annul-m1"),
      task("banque-paye-tva"),
    ],
    ["banque-ligne-l2", "banque-paye-u1", invoiceTaskId("emission", "f1")],
  );
  const pending = pendingIndications(s);

  it("tells the quote, invoice, folder and received-invoice views about their own item only", () => {
    expect([pending.quoteAcceptance("q1"), pending.quoteAcceptance("q2")]).toEqual([true, false]);
    expect([pending.quoteEmail("q2"), pending.quoteEmail("q1")]).toEqual([true, false]);
    expect([pending.invoiceIssue("f1"), pending.invoiceIssue("f2")]).toEqual([true, false]);
    expect([pending.folderEmail("d1"), pending.documentEmail("d1")]).toEqual([true, false]);
    expect([pending.receivedStatus("rc1"), pending.receivedStatus("req1")]).toEqual([true, false]);
  });

  it("lists the pending items of the expenses, receipts, declaration and bank views", () => {
    expect(pending.receivedWithStatus()).toEqual(["rc1", "rc2"]);
    expect(pending.receiptCancellations()).toEqual(["e1"]);
    expect(pending.declarationPeriod()).toBe("2025-04-01");
    expect(pending.importWithdrawals()).toEqual(["b1"]);
    expect(pending.lineMatches()).toEqual(["l1", "l2"]);
    expect(pending.matchCancellations()).toEqual(["m1"]);
    expect(pending.markedPaid()).toEqual(["tva", "u1"]);
    expect(pendingIndications(state([])).declarationPeriod()).toBeNull();
  });
});
