// @vitest-environment node
import { describe, expect, it } from "vitest";
import {
  clientSirenMention,
  INVOICE_MENTIONS,
  operationDateMention,
  operationNatureMention,
  paymentDelayLabel,
  paymentDelayMention,
  purchaseOrderMention,
  quoteReferenceMention,
} from "./invoice-mentions";
import { insuranceMention, QUOTE_MENTIONS, quoteDepositMention, quotePaymentTermsLine } from "./quote-mentions";

describe("quote mentions", () => {
  it.each([
    ["Paiement à réception de facture.", true, "Paiement à réception de facture. Devis gratuit."],
    ["Paiement à réception de facture.", false, "Paiement à réception de facture."],
    ["", true, "Devis gratuit."],
    ["", false, ""],
  ])("writes the payment terms '%s' (free quote: %s)", (paymentTerms, freeQuote, line) => {
    expect(quotePaymentTermsLine({ paymentTerms, freeQuote })).toBe(line);
  });

  it("names the deposit with its rate text and amount", () => {
    expect(quoteDepositMention(3000, 37040)).toEqual({ label: "Acompte à la commande (30 %)", amount: "370,40 €" });
    expect(quoteDepositMention(1250, 5).label).toBe("Acompte à la commande (12,50 %)");
  });

  it("shows the insurance only when filled", () => {
    expect(insuranceMention({ insurerName: null, insurancePolicy: null, insuranceArea: null })).toBeNull();
    expect(insuranceMention({ insurerName: "Assur BTP", insurancePolicy: "P-42", insuranceArea: null })).toEqual([
      "Assur BTP",
      "P-42",
    ]);
    expect(QUOTE_MENTIONS.vatExemption).toBe("TVA non applicable, article 293 B du CGI.");
  });
});

describe("invoice mentions", () => {
  it.each([
    [0, "À réception", "À payer sous : à réception."],
    [1, "1 jour", "À payer sous : 1 jour."],
    [2, "2 jours", "À payer sous : 2 jours."],
    [15, "15 jours", "À payer sous : 15 jours."],
    [60, "60 jours", "À payer sous : 60 jours."],
  ])("writes a delay of %i days", (days, label, mention) => {
    expect(paymentDelayLabel(days)).toBe(label);
    expect(paymentDelayMention(days)).toBe(mention);
  });

  it("writes the other mentions", () => {
    expect(operationDateMention("2026-03-05")).toBe("Date des travaux ou de la vente : 05/03/2026");
    expect(operationNatureMention("BIENS_ET_SERVICES")).toBe("Livraison de biens et prestation de services");
    expect(purchaseOrderMention("BC-12")).toBe("Bon de commande : BC-12");
    expect(quoteReferenceMention("D-2026-0004")).toBe("Devis D-2026-0004");
    expect(clientSirenMention("732829320")).toBe("SIREN 732829320");
    expect(INVOICE_MENTIONS.sirenReminder).toBe(
      "Client professionnel sans SIREN : il sera obligatoire sur les factures à partir du 01/09/2027.",
    );
  });
});
