import { describe, expect, it } from "vitest";
import { printedQuote } from "./printed-quote";
import { readSignedQuote, type SignedQuoteRecord } from "./signed-quote-record";

function quote(patch: Record<string, unknown> = {}): SignedQuoteRecord {
  const record = readSignedQuote({
    id: "q1",
    number: "D-2026-0001",
    status: "SIGNE",
    client: { name: "Élodie Bérard", addressLine1: "8 allée des Tilleuls", postalCode: "69100", city: "Villeurbanne" },
    site: "Cuisine\nrez-de-chaussée",
    note: "Accès par la cour.",
    lines: [
      { label: "Robinet", unit: "PIECE", qtyMilli: 2000, unitPriceCents: 28900, vatBp: 2000, lineTotalCents: 57800 },
      { label: "Reprise", unit: "FORFAIT", qtyMilli: 1000, unitPriceCents: 0, vatBp: 1000, lineTotalCents: 0 },
      { label: "Pose", unit: "HEURE", qtyMilli: 1500, unitPriceCents: 5500, vatBp: 1000, lineTotalCents: 8250 },
    ],
    chargesVat: true,
    vatKnown: true,
    byRate: [
      { vatBp: 2000, baseCents: 57800, vatCents: 11560 },
      { vatBp: 1000, baseCents: 8250, vatCents: 825 },
    ],
    totalHtCents: 66050,
    totalTtcCents: 78435,
    depositBp: 3000,
    depositCents: 23531,
    ...patch,
  });
  if (!record) throw new Error("not a quote");
  return record;
}

describe("the printed quote", () => {
  it("prints the client block, the lines with their plurals and zero prices, and the place", () => {
    const printed = printedQuote(quote());
    expect(printed.client).toEqual(["Élodie Bérard", "8 allée des Tilleuls", "69100 Villeurbanne"]);
    expect(printed.place).toBe("Lieu : Cuisine\nrez-de-chaussée");
    expect(printed.lines.map((line) => line.detail)).toEqual([
      "2 pièces × 289,00 € HT · TVA 20 %",
      "1 forfait × 0,00 € HT · TVA 10 %",
      "1,5 heure × 55,00 € HT · TVA 10 %",
    ]);
    expect(printed.lines.map((line) => line.zeroPrice)).toEqual([null, "0 € — à vérifier", null]);
    expect(printedQuote(quote({ client: null })).client).toEqual(["Client à choisir"]);
  });

  it.each([
    {
      name: "VAT shown, with a deposit",
      patch: {},
      totals: ["Total HT", "TVA 20 %", "TVA 10 %", "Total TTC", "Acompte à la commande (30 %)"],
      notes: [],
      rate: true,
    },
    {
      name: "VAT not charged",
      patch: { chargesVat: false, depositBp: null, depositCents: null, byRate: [] },
      totals: ["Total HT", "Total TTC"],
      notes: ["TVA non applicable, article 293 B du CGI."],
      rate: false,
    },
    {
      name: "VAT charged but rates unknown: neither VAT rows nor total TTC",
      patch: { vatKnown: false, depositCents: null },
      totals: ["Total HT"],
      notes: [],
      rate: false,
    },
  ])("totals: $name", ({ patch, totals, notes, rate }) => {
    const printed = printedQuote(quote(patch));
    expect(printed.totals.map((row) => row.label)).toEqual(totals);
    expect(printed.notes).toEqual(notes);
    expect(printed.lines[0]?.detail.includes(" · TVA ")).toBe(rate);
  });

  it("gives the payment terms with « Devis gratuit. » on one line in the preview only, then the note", () => {
    expect(printedQuote(quote()).terms).toBeNull();
    const printed = printedQuote(quote(), { paymentTerms: "Paiement à réception de facture.", freeQuote: true });
    expect(printed.terms).toBe("Paiement à réception de facture. Devis gratuit.");
    expect(printed.note).toBe("Accès par la cour.");
    expect(printedQuote(quote(), { paymentTerms: "", freeQuote: false }).terms).toBeNull();
  });
});
