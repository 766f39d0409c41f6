import { describe, expect, it } from "vitest";
import {
  checkCreditNoteRequest,
  checkDepositInput,
  checkInvoiceInput,
  checkPaymentRequest,
  invoiceAttachmentName,
} from "./invoice-records";
import { checkQuoteInput, isQuoteNumber, quoteAttachmentName } from "./quote-records";
import { firstFailure } from "./record-check";

const line = {
  catalogItemId: null,
  label: "Pose",
  unit: "HEURE",
  qtyMilli: 1500,
  unitPriceCents: 4500,
  vatCategory: "NORMAL",
};
const quote = { clientId: null, site: null, note: null, validityDays: 30, depositBp: null, lines: [line] };
const LINE_ID = "3f2a6c1e-9b4d-4e8a-8c3f-1a2b3c4d5e6f";
const OTHER_LINE_ID = "0190a3f2-7b1c-7d2e-b3f4-a5b6c7d8e9f0";

describe("quote input", () => {
  it("keeps line breaks of the site and note, stores empty ones as null", () => {
    expect(checkQuoteInput({ ...quote, site: "12 rue Haute\r\n75001 Paris", note: " \n " })).toMatchObject({
      ok: true,
      value: { site: "12 rue Haute\n75001 Paris", note: null },
    });
  });

  it.each([
    [{ validityDays: 0 }, "validityDays", "valeur hors limites"],
    [{ validityDays: 366 }, "validityDays", "valeur hors limites"],
    [{ depositBp: 0 }, "depositBp", "valeur hors limites"],
    [{ depositBp: 10001 }, "depositBp", "valeur hors limites"],
    [{ clientId: "client-1" }, "clientId", "format invalide"],
    [{ lines: Array(201).fill(line) }, "lines", "trop d'éléments"],
    [
      { lines: [{ ...line, unit: "PIECE", qtyMilli: 1500 }] },
      "lines[0].qtyMilli",
      "nombre entier attendu pour cette unité",
    ],
    [
      { lines: [{ ...line, unit: "FORFAIT", qtyMilli: 999 }] },
      "lines[0].qtyMilli",
      "nombre entier attendu pour cette unité",
    ],
    [{ lines: [{ ...line, qtyMilli: 0 }] }, "lines[0].qtyMilli", "valeur hors limites"],
    [{ lines: [{ ...line, unitPriceCents: 100_000_001 }] }, "lines[0].unitPriceCents", "valeur hors limites"],
    [{ lines: [{ ...line, label: "" }] }, "lines[0].label", "trop court"],
    [{ lines: [{ ...line, nature: "BIEN" }] }, "lines[0].nature", "champ inconnu"],
  ])("refuses %o on %s", (change, field, message) => {
    expect(firstFailure(checkQuoteInput({ ...quote, ...change }))).toEqual({ field, message });
  });

  it("accepts the bounds", () => {
    const bounds = {
      ...quote,
      validityDays: 365,
      depositBp: 10000,
      lines: Array(200).fill({ ...line, unit: "PIECE", qtyMilli: 1_000_000_000, unitPriceCents: 100_000_000 }),
    };
    expect(checkQuoteInput(bounds).ok).toBe(true);
  });

  it("names quote numbers and their attachments", () => {
    expect(isQuoteNumber("D-2026-0001")).toBe(true);
    expect(isQuoteNumber("D-2026-001")).toBe(false);
    expect(quoteAttachmentName("D-2026-0001")).toBe("Devis-D-2026-0001.pdf");
  });
});

describe("invoice input", () => {
  const invoice = {
    clientId: null,
    site: null,
    operationDate: "2026-03-01",
    purchaseOrder: null,
    paymentDays: 30,
    note: null,
    lines: [{ ...line, nature: "SERVICE" }],
  };

  it("takes lines with their nature and an optional quote", () => {
    expect(checkInvoiceInput(invoice).ok).toBe(true);
    expect(checkInvoiceInput({ ...invoice, quoteId: LINE_ID }).ok).toBe(true);
  });

  it.each([
    [{ operationDate: "1999-12-31" }, "operationDate", "date attendue au format AAAA-MM-JJ, à partir de 2000"],
    [{ operationDate: "2026-02-29" }, "operationDate", "date inexistante"],
    [{ paymentDays: 61 }, "paymentDays", "valeur hors limites"],
    [{ purchaseOrder: "x".repeat(61) }, "purchaseOrder", "trop long"],
    [{ lines: [line] }, "lines[0].nature", "champ manquant"],
  ])("refuses %o on %s", (change, field, message) => {
    expect(firstFailure(checkInvoiceInput({ ...invoice, ...change }))).toEqual({ field, message });
  });

  it("names attachments after invoices and credit notes", () => {
    expect(invoiceAttachmentName("F-2026-0012")).toBe("Facture-F-2026-0012.pdf");
    expect(invoiceAttachmentName("A-2026-0003")).toBe("Avoir-A-2026-0003.pdf");
  });
});

describe("deposit input", () => {
  const deposit = { mode: "POURCENTAGE", value: 3000, operationDate: null, paymentDays: 0, note: null };

  it.each([
    [{ mode: "DEVIS", value: null }, null],
    [{ mode: "POURCENTAGE", value: 1 }, null],
    [{ mode: "POURCENTAGE", value: 10000 }, null],
    [{ mode: "MONTANT", value: 10_000_000_000 }, null],
    [{ mode: "DEVIS", value: 3000 }, "valeur attendue selon le mode"],
    [{ mode: "POURCENTAGE", value: null }, "valeur attendue selon le mode"],
    [{ mode: "MONTANT", value: null }, "valeur attendue selon le mode"],
    [{ mode: "POURCENTAGE", value: 10001 }, "pourcentage entre 0,01 % et 100 %"],
    [{ mode: "MONTANT", value: 10_000_000_001 }, "valeur hors limites"],
    [{ mode: "MONTANT", value: 0 }, "valeur hors limites"],
  ])("%o gives %s on value", (change, message) => {
    const failure = firstFailure(checkDepositInput({ ...deposit, ...change }));
    expect(failure).toEqual(message === null ? null : { field: "value", message });
  });
});

describe("credit note request", () => {
  const creditLine = { lineId: LINE_ID, qtyMilli: 1000, backToStock: false };

  it.each([
    [{ mode: "TOUT", reason: null }, null],
    [{ mode: "TOUT", backToStock: true, reason: " Erreur de prix " }, null],
    [{ mode: "LIGNES", lines: [creditLine, { ...creditLine, lineId: OTHER_LINE_ID }], reason: null }, null],
    [
      { mode: "LIGNES", reason: null },
      { field: "lines", message: "au moins une ligne" },
    ],
    [
      { mode: "LIGNES", lines: [], reason: null },
      { field: "lines", message: "au moins une ligne" },
    ],
    [
      { mode: "LIGNES", lines: [creditLine, creditLine], reason: null },
      { field: "lines", message: "ligne en double" },
    ],
    [
      { mode: "TOUT", reason: "x".repeat(301) },
      { field: "reason", message: "trop long" },
    ],
    [
      { mode: "LIGNES", lines: [{ ...creditLine, qtyMilli: 0 }], reason: null },
      { field: "lines[0].qtyMilli", message: "valeur hors limites" },
    ],
  ])("%o", (request, failure) => {
    expect(firstFailure(checkCreditNoteRequest(request))).toEqual(failure);
  });
});

describe("payment request", () => {
  it.each([
    [{ paidOn: "2026-03-02", method: "CHEQUE", amountCents: 1 }, null],
    [
      { paidOn: "2026-03-02", method: "CB", amountCents: 1 },
      { field: "method", message: "valeur hors liste" },
    ],
    [
      { paidOn: "2026-03-02", method: "CARTE", amountCents: 0 },
      { field: "amountCents", message: "valeur hors limites" },
    ],
    [
      { paidOn: "02/03/2026", method: "CARTE", amountCents: 5 },
      { field: "paidOn", message: "date attendue au format AAAA-MM-JJ, à partir de 2000" },
    ],
  ])("%o", (request, failure) => {
    expect(firstFailure(checkPaymentRequest(request))).toEqual(failure);
  });
});
