import { describe, expect, it } from "vitest";
import { documentVersionName, folderZipName, invoicePdfName, pieceFileName, quotePdfName } from "./saved-file-names";

describe("quote and invoice PDFs", () => {
  it.each([
    [quotePdfName, "D-2026-0007", "D-2026-0007.pdf"],
    [quotePdfName, null, "devis.pdf"],
    [quotePdfName, "", "devis.pdf"],
    [invoicePdfName, "F-2026-0012", "F-2026-0012.pdf"],
    [invoicePdfName, "A-2026-0001", "A-2026-0001.pdf"],
    [invoicePdfName, undefined, "facture.pdf"],
    [invoicePdfName, "  ", "facture.pdf"],
  ])("%o(%o) is %s", (name, number, expected) => {
    expect(name(number)).toBe(expected);
  });
});

describe("versions of a document", () => {
  it.each([
    ["Devis: lot/2.pdf", 1, "Devis lot 2 - signé.pdf"],
    ["Devis: lot/2.pdf", 0, "Devis lot 2.pdf"],
    ["Contrat.PDF", 0, "Contrat.pdf"],
    ["Bail\u0000\u0085\u2028commercial", 2, "Bail commercial - signé.pdf"],
    ['a"b\\c;d:e*f?g<h>i|j', 0, "a b c d e f g h i j.pdf"],
    ["  \t ", 3, "document - signé.pdf"],
    [".pdf", 0, "document.pdf"],
    ["Plan .pdf .pdf", 0, "Plan .pdf.pdf"],
    [`${"é".repeat(99)} x`, 0, `${"é".repeat(99)}.pdf`],
    [`${"😀".repeat(101)}`, 0, `${"😀".repeat(100)}.pdf`],
  ])("%j version %i is %j", (title, seq, expected) => {
    expect(documentVersionName(title, seq)).toBe(expected);
  });
});

describe("files of folder pieces", () => {
  it.each([
    ["Pièce d'identité", 1, "image/jpeg", "Piece-d-identite-1.jpg"],
    ["  Attestation (URSSAF) — 2026 ", 3, "application/pdf", "Attestation-URSSAF-2026-3.pdf"],
    ["Ça, c'est ÉTÉ", 2, "image/png", "Ca-c-est-ETE-2.png"],
    ["« — »", 4, "image/png", "piece-4.png"],
    ["", 1, "application/pdf", "piece-1.pdf"],
    [`${"a".repeat(59)}-bcd`, 1, "application/pdf", `${"a".repeat(59)}--1.pdf`],
    ["Kbis 東京", 5, "image/jpeg", "Kbis-5.jpg"],
  ])("%j file %i (%s) is %j", (label, seq, mime, expected) => {
    expect(pieceFileName(label, seq, mime)).toBe(expected);
  });

  it("saves a folder's archive under its title", () => {
    expect(folderZipName("Rénovation Martin")).toBe("Dossier - Rénovation Martin.zip");
  });
});
