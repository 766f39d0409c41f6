import { describe, expect, it } from "vitest";
import { printedInvoice } from "./printed-invoice";

const client = {
  id: "c1",
  name: "Hélène Bérard",
  addressLine1: "14 rue Sainte-Hélène",
  postalCode: "69002",
  city: "Lyon",
  kind: "PROFESSIONNEL",
  siren: "842315760",
};
const line = (patch: Record<string, unknown> = {}) => ({
  label: "Pose de plinthes",
  unit: "METRE",
  qtyMilli: 2000,
  unitPriceCents: 4500,
  vatBp: 2000,
  lineTotalCents: 9000,
  ...patch,
});
const base = {
  kind: "FACTURE",
  status: "BROUILLON",
  client,
  quote: null,
  site: null,
  operationDate: "2026-03-02",
  purchaseOrder: "BC-17",
  paymentDays: 30,
  note: null,
  lines: [line()],
  deductions: [],
  worksTotals: null,
  chargesVat: true,
  vatKnown: true,
  byRate: [{ vatBp: 2000, baseCents: 9000, vatCents: 1800 }],
  totalHtCents: 9000,
  totalVatCents: 1800,
  totalTtcCents: 10800,
  operationNature: "SERVICES",
};

describe("printedInvoice", () => {
  it("prints a plain invoice", () => {
    const printed = printedInvoice({
      ...base,
      lines: [line(), line({ unitPriceCents: 0, lineTotalCents: 0, qtyMilli: 1000 })],
    });
    expect(printed.heading).toEqual([
      "Hélène Bérard",
      "14 rue Sainte-Hélène",
      "69002 Lyon",
      "SIREN 842315760",
      "Date des travaux ou de la vente : 02/03/2026",
      "Bon de commande : BC-17",
      "Prestation de services",
    ]);
    expect(printed.lines[0]).toEqual({
      label: "Pose de plinthes",
      total: "90,00 €",
      detail: "2 mètres × 45,00 € HT · TVA 20 %",
      zero: false,
    });
    expect(printed.lines[1]?.detail).toBe("1 mètre × 0,00 € HT · TVA 20 %");
    expect(printed.lines[1]?.zero).toBe(true);
    expect(printed.deductions).toBeNull();
    expect(printed.totals).toEqual([
      { label: "Total HT", amount: "90,00 €" },
      { label: "TVA 20 %", amount: "18,00 €" },
      { label: "Total TTC", amount: "108,00 €", strong: true },
    ]);
    expect(printed.closing).toEqual(["À payer sous : 30 jours."]);
  });

  it("prints a deposit without the zero remark, and the VAT later while rates are unknown", () => {
    const printed = printedInvoice({
      ...base,
      kind: "ACOMPTE",
      client: null,
      vatKnown: false,
      paymentDays: 0,
      lines: [line({ unitPriceCents: 0, vatBp: null })],
      quote: { id: "q1", number: "D-2026-0003" },
    });
    expect(printed.heading[0]).toBe("Client à choisir");
    expect(printed.heading).toContain("Devis D-2026-0003");
    expect(printed.lines[0]?.zero).toBe(false);
    expect(printed.lines[0]?.detail).toBe("2 mètres × 0,00 € HT");
    expect(printed.totals).toEqual([{ label: "Total HT", amount: "90,00 €" }]);
    expect(printed.closing).toEqual([
      "La TVA s'affichera quand vos taux seront confirmés.",
      "À payer sous : à réception.",
    ]);
  });

  it("prints a balance draft with its unpaid deposit", () => {
    const printed = printedInvoice({
      ...base,
      worksTotals: { totalHtCents: 100_000, totalVatCents: 20_000, totalTtcCents: 120_000 },
      deductions: [
        {
          invoiceId: "d1",
          number: "F-2026-0001",
          issuedOn: "2026-03-05",
          totalHtCents: 30_000,
          totalVatCents: 6_000,
          totalTtcCents: 36_000,
          paid: false,
        },
      ],
      totalHtCents: 70_000,
      totalTtcCents: 84_000,
      byRate: [{ vatBp: 2000, baseCents: 70_000, vatCents: 14_000 }],
    });
    expect(printed.deductions).toEqual({
      works: { ht: "1 000,00 €", vat: "200,00 €", ttc: "1 200,00 €" },
      deposits: [
        { title: "Acompte F-2026-0001 du 05/03/2026", amounts: { ht: "-300,00 €", vat: "-60,00 €", ttc: "-360,00 €" } },
      ],
      unpaid: ["L'acompte F-2026-0001 n'est pas encore payé : il reste dû à part."],
    });
    expect(printed.totals[0]).toEqual({ label: "Reste à payer HT", amount: "700,00 €" });
    expect(printed.totals.at(-1)).toEqual({ label: "Reste à payer TTC", amount: "840,00 €", strong: true });
  });

  it("prints a credit note of 120 € negative, with its reason and no delay", () => {
    const printed = printedInvoice({
      ...base,
      kind: "AVOIR",
      status: "EMISE",
      note: "Erreur de quantité",
      lines: [line({ qtyMilli: 1000, unitPriceCents: 10_000, lineTotalCents: 10_000 })],
      byRate: [{ vatBp: 2000, baseCents: 10_000, vatCents: 2_000 }],
      totalHtCents: 10_000,
      totalVatCents: 2_000,
      totalTtcCents: 12_000,
    });
    expect(printed.lines[0]?.total).toBe("-100,00 €");
    expect(printed.totals).toEqual([
      { label: "Total HT", amount: "-100,00 €" },
      { label: "TVA 20 %", amount: "-20,00 €" },
      { label: "Total TTC", amount: "-120,00 €", strong: true },
    ]);
    expect(printed.closing).toEqual(["Motif : Erreur de quantité"]);
  });

  it("prints the total incl. VAT without VAT charged", () => {
    const printed = printedInvoice({
      ...base,
      chargesVat: false,
      vatKnown: true,
      totalVatCents: 0,
      totalTtcCents: 9000,
    });
    expect(printed.lines[0]?.detail).toBe("2 mètres × 45,00 € HT");
    expect(printed.totals).toEqual([
      { label: "Total HT", amount: "90,00 €" },
      { label: "Total TTC", amount: "90,00 €", strong: true },
    ]);
  });
});
