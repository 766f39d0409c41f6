// @vitest-environment node
import { describe, expect, it } from "vitest";
import { checkTypedLine, LINE_MESSAGES } from "../lines/typed-line";
import type { VatCategoryOptions } from "../taxes/vat-categories";
import { type PreviewLine, TOTALS_TEXTS, totalsPreview } from "./totals-preview";

const options = (confirmed: boolean, chargesVat = true): VatCategoryOptions => ({
  confirmed,
  chargesVat,
  options: [
    { category: "NORMAL", rateBp: 2000, label: "Taux normal" },
    { category: "REDUIT", rateBp: 550, label: "Taux réduit" },
  ],
});
const line = (priceText: string, vatCategory: PreviewLine["vatCategory"] = "NORMAL"): PreviewLine => ({
  label: "Pose",
  qtyText: "1",
  unit: "FORFAIT",
  priceText,
  vatCategory,
});
const view = (p: ReturnType<typeof totalsPreview>) => ({ warning: p.warning, rows: p.rows, notes: p.notes });
const row = (label: string, amount: string) => ({ label, amount });

describe("totalsPreview", () => {
  it("shows VAT per rate, highest first, when the rates are confirmed", () => {
    const preview = totalsPreview({
      editor: "quote",
      lines: [line("100", "REDUIT"), line("50"), line("50")],
      options: options(true),
      documentChargesVat: true,
    });
    expect(view(preview)).toEqual({
      warning: null,
      rows: [
        row("Total HT", "200,00 €"),
        row("TVA 20 %", "20,00 €"),
        row("TVA 5,50 %", "5,50 €"),
        row("Total TTC", "225,50 €"),
      ],
      notes: [],
    });
  });

  it("adds the note on the rates of the works in the invoice editor", () => {
    const preview = totalsPreview({
      editor: "invoice",
      lines: [line("10")],
      options: options(true),
      documentChargesVat: true,
    });
    expect(preview.notes).toEqual([TOTALS_TEXTS.invoiceRatesOfWorks]);
  });

  it.each([
    ["rates not confirmed", [line("10")], options(false)],
    ["a line whose category is not offered", [line("10"), line("5", "PARTICULIER")], options(true)],
  ])("shows only Total HT and the pending sentence with %s", (_, lines, opts) => {
    expect(view(totalsPreview({ editor: "quote", lines, options: opts, documentChargesVat: true }))).toEqual({
      warning: null,
      rows: [row("Total HT", lines.length === 1 ? "10,00 €" : "15,00 €")],
      notes: ["La TVA s'affichera quand vos taux seront confirmés."],
    });
  });

  it.each([
    ["quote", "TVA non applicable, article 293 B du CGI."],
    ["invoice", "Vous ne facturez pas la TVA : la mention qui convient est ajoutée sur la facture."],
  ] as const)("says VAT is not charged in the %s editor", (editor, note) => {
    const preview = totalsPreview({
      editor,
      lines: [line("10")],
      options: options(true, false),
      documentChargesVat: true,
    });
    expect(view(preview)).toEqual({ warning: null, rows: [row("Total HT", "10,00 €")], notes: [note] });
    expect(preview.totals?.totalTtcCents).toBe(1000);
  });

  it("uses the document's own chargesVat when the options could not be fetched", () => {
    const charged = totalsPreview({ editor: "quote", lines: [line("10")], options: null, documentChargesVat: true });
    expect(charged.notes).toEqual([TOTALS_TEXTS.vatPending]);
    const exempt = totalsPreview({ editor: "quote", lines: [line("10")], options: null, documentChargesVat: false });
    expect(exempt.notes).toEqual([TOTALS_TEXTS.quoteNoVat]);
  });

  it.each([
    ["no line", []],
    ["a failing line", [line("10"), line("")]],
  ])("shows dashes with %s", (_, lines) => {
    const preview = totalsPreview({ editor: "quote", lines, options: options(true), documentChargesVat: true });
    expect(view(preview)).toEqual({ warning: null, rows: [row("Total HT", "—"), row("Total TTC", "—")], notes: [] });
  });

  it("keeps each line's message", () => {
    const preview = totalsPreview({
      editor: "quote",
      lines: [line("10"), line("")],
      options: null,
      documentChargesVat: true,
    });
    expect(preview.lineChecks[1]).toEqual({ ok: false, message: LINE_MESSAGES.badPrice });
  });

  it("takes the checks an editor kept, and checks the lines itself when they do not match", () => {
    const lines = [line("10"), line("20")];
    const kept = [checkTypedLine(lines[0] as PreviewLine), checkTypedLine(lines[1] as PreviewLine)];
    const preview = totalsPreview({
      editor: "quote",
      lines,
      options: null,
      documentChargesVat: true,
      lineChecks: kept,
    });
    expect(preview.lineChecks).toBe(kept);
    expect(preview.totals?.totalHtCents).toBe(3000);
    const stale = totalsPreview({ editor: "quote", lines, options: null, documentChargesVat: true, lineChecks: [] });
    expect(stale.totals?.totalHtCents).toBe(3000);
  });

  it.each([
    ["quote", "Le total de ce devis est trop grand."],
    ["invoice", "Le total de cette facture est trop grand."],
  ] as const)("warns when the %s total is too large, amounts as dashes", (editor, warning) => {
    const huge = { ...line("1000000"), qtyText: "1000000" };
    const preview = totalsPreview({ editor, lines: [huge], options: options(true), documentChargesVat: true });
    expect(preview.warning).toBe(warning);
    expect(preview.rows).toEqual([row("Total HT", "—"), row("Total TTC", "—")]);
    expect(preview.totals).toBeNull();
  });
});
