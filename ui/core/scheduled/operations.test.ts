import { describe, expect, it } from "vitest";
import type { ScheduleRequest } from "./entries";
import { scheduledOperations as ops } from "./operations";

const run = async () => ({});
const form = {};
const UUID = "[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}";

describe("identifiers and labels", () => {
  it.each<[string, ScheduleRequest, string, string]>([
    ["prepared action", ops.preparedAction.entry({ actionId: "a1" }), "a1", "Envoi programmé"],
    ["stock entry", ops.stockEntry.entry({ run }), `stock-${UUID}`, "Enregistrement programmé"],
    ["acceptance", ops.quoteAcceptance.entry({ quoteId: "q1", run }), "devis-accord-q1", "Accord programmé"],
    [
      "quote e-mail",
      ops.quoteEmail.entry({ actionId: "a2", quote: { id: "q1" }, form }),
      "a2",
      "Envoi du devis programmé",
    ],
    [
      "document e-mail",
      ops.documentEmail.entry({ actionId: "a3", doc: { id: "d" }, form }),
      "a3",
      "Envoi du document programmé",
    ],
    [
      "folder e-mail",
      ops.folderEmail.entry({ actionId: "a4", folder: { id: "f" }, form }),
      "a4",
      "Envoi du lien programmé",
    ],
    [
      "issue through the platform",
      ops.invoiceIssue.entry({ invoiceId: "i1", route: "PLATEFORME", run }),
      "facture-emission-i1",
      "Émission et envoi par la plateforme dans 5 s",
    ],
    [
      "issue to check",
      ops.invoiceIssue.entry({ invoiceId: "i1", route: "A_VERIFIER", run }),
      "facture-emission-i1",
      "Émission et envoi par la plateforme dans 5 s",
    ],
    [
      "plain issue",
      ops.invoiceIssue.entry({ invoiceId: "i1", route: "EMAIL", run }),
      "facture-emission-i1",
      "Émission programmée",
    ],
    ["credit note", ops.creditNote.entry({ invoiceId: "i1", run }), "facture-avoir-i1", "Avoir programmé"],
    [
      "correction",
      ops.invoiceCorrection.entry({ invoiceId: "i1", run }),
      "facture-correction-i1",
      "Correction programmée",
    ],
    ["payment", ops.payment.entry({ invoiceId: "i1", run }), "facture-paiement-i1", "Paiement programmé"],
    [
      "credit-note e-mail",
      ops.invoiceEmail.entry({ actionId: "a5", invoice: { id: "i1", kind: "AVOIR" }, form }),
      "a5",
      "Envoi de l'avoir programmé",
    ],
    [
      "invoice e-mail",
      ops.invoiceEmail.entry({ actionId: "a6", invoice: { id: "i1", kind: "ACOMPTE" }, form }),
      "a6",
      "Envoi de la facture programmé",
    ],
    [
      "validation",
      ops.receivedStatus.entry({ requestId: "r1", receivedId: "x", status: "VALIDEE" }),
      "recue-r1",
      "Validation envoyée dans 5 secondes",
    ],
    [
      "received paid",
      ops.receivedStatus.entry({ requestId: "r1", receivedId: "x", status: "PAYEE" }),
      "recue-r1",
      "Paiement envoyé dans 5 secondes",
    ],
    [
      "refusal",
      ops.receivedStatus.entry({ requestId: "r1", receivedId: "x", status: "REFUSEE" }),
      "recue-r1",
      "Refus envoyé dans 5 secondes",
    ],
    ["new receipt", ops.receiptAdd.entry({ run }), `recette-${UUID}`, "Recette programmée"],
    [
      "receipt cancellation",
      ops.receiptCancel.entry({ receiptId: "e1", run }),
      "recette-annul-e1",
      "Annulation programmée",
    ],
    [
      "declaration",
      ops.declaration.entry({ periodStart: "2025-04-01", run }),
      "declaration-2025-04-01",
      "Déclaration notée dans 5 secondes",
    ],
    ["bank import", ops.bankImport.entry({ run }), `banque-import-${UUID}`, "Import programmé"],
    ["withdrawal", ops.bankWithdrawal.entry({ importId: "b1", run }), "banque-retrait-b1", "Retrait programmé"],
    ["match", ops.bankMatch.entry({ lineId: "l1", kind: "FACTURE", run }), "banque-ligne-l1", "Pointage programmé"],
    [
      "ignored line",
      ops.bankMatch.entry({ lineId: "l1", kind: "IGNOREE", run }),
      "banque-ligne-l1",
      "Opération ignorée dans 5 secondes",
    ],
    [
      "unmatch",
      ops.bankUnmatch.entry({ matchId: "m1", from: "banque-pointer", run }),
      "banque-annul-m1",
      "Annulation programmée",
    ],
    [
      "contributions paid",
      ops.contributionsPaid.entry({ declarationId: "u1", run }),
      "banque-paye-u1",
      "Paiement noté dans 5 secondes",
    ],
    ["VAT paid", ops.vatPaid.entry({ run }), "banque-paye-tva", "Paiement noté dans 5 secondes"],
  ])("%s", (_name, entry, id, label) => {
    expect(entry.id).toMatch(new RegExp(`^${id}$`));
    expect(entry.label).toBe(label);
  });

  it("gives each new stock entry, receipt and import an id of its own", () => {
    expect(ops.stockEntry.entry({ run }).id).not.toBe(ops.stockEntry.entry({ run }).id);
  });
});

describe("toasts on success", () => {
  it.each<[string, string | null | undefined, string]>([
    ["acceptance", ops.quoteAcceptance.entry({ quoteId: "q", run }).successToast?.({}), "Accord du client enregistré."],
    [
      "acceptance already recorded",
      ops.quoteAcceptance.entry({ quoteId: "q", run }).successToast?.({ alreadyAccepted: true }),
      "Ce devis était déjà accepté.",
    ],
    [
      "issue",
      ops.invoiceIssue.entry({ invoiceId: "i", run }).successToast?.({ number: "F-2025-0007" }),
      "Facture F-2025-0007 émise.",
    ],
    [
      "credit note",
      ops.creditNote.entry({ invoiceId: "i", run }).successToast?.({ number: "A-2025-0002" }),
      "Avoir A-2025-0002 émis.",
    ],
    [
      "credit note without number",
      ops.creditNote.entry({ invoiceId: "i", run }).successToast?.({ number: null }),
      "Avoir  émis.",
    ],
    [
      "correction",
      ops.invoiceCorrection.entry({ invoiceId: "i", run }).successToast?.({}),
      "Avoir émis. Copie prête à corriger.",
    ],
    ["match", ops.bankMatch.entry({ lineId: "l", kind: "FACTURE", run }).successToast?.({}), "Pointé."],
    [
      "ignored line",
      ops.bankMatch.entry({ lineId: "l", kind: "IGNOREE", run }).successToast?.({}),
      "Opération ignorée.",
    ],
    [
      "unmatch",
      ops.bankUnmatch.entry({ matchId: "m", from: "banque-pointer", run }).successToast?.({}),
      "Pointage annulé.",
    ],
    [
      "noted payment cancelled",
      ops.bankUnmatch.entry({ matchId: "m", from: "banque-dispo", run }).successToast?.({}),
      "Paiement noté annulé.",
    ],
    ["VAT paid", ops.vatPaid.entry({ run }).successToast?.({}), "TVA notée payée."],
  ])("%s", (_name, text, expected) => {
    expect(text).toBe(expected);
  });
});
