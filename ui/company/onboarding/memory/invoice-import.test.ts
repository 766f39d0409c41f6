// @vitest-environment node
import { describe, expect, it, vi } from "vitest";
import { ApiError } from "../../../core/api";
import { type InvoiceFile, type Proposal, readInvoices } from "./invoice-import";

const extraction = { kind: "FACTURE", offers: [{ label: "Tonte", priceCents: 3000 }], clientAddress: null } as const;
const file = (name: string, size = 1000): InvoiceFile => ({ name, size });
type Answer = Proposal | ApiError;

async function read(files: InvoiceFile[], answers: Record<string, Answer>) {
  const propose = vi.fn(async (f: InvoiceFile) => {
    const answer = answers[f.name] ?? { ok: true, extraction };
    if (answer instanceof ApiError) throw answer;
    return answer;
  });
  const result = await readInvoices(files, propose);
  return { ...result, read: propose.mock.calls.map(([f]) => f.name) };
}

describe("readInvoices", () => {
  it("reads the first two files only, with the two-at-most message", async () => {
    const result = await read([file("a.pdf"), file("b.pdf"), file("c.pdf")], {});
    expect(result.read).toEqual(["a.pdf", "b.pdf"]);
    expect(result.messages).toEqual(["Deux factures au maximum : seules les deux premières sont lues."]);
    expect(result.extractions).toHaveLength(2);
  });

  it.each<[string, InvoiceFile[], Record<string, Answer>, string[], string[], number]>([
    [
      "a file over 5 MiB is not sent, the next one is",
      [file("gros.pdf", 5_242_881), file("b.pdf", 5_242_880)],
      {},
      ["« gros.pdf » est trop lourd (5 Mo maximum)."],
      ["b.pdf"],
      1,
    ],
    [
      "not an invoice, then unreadable: both named, both read",
      [file("menu.pdf"), file("scan.pdf")],
      { "menu.pdf": { ok: false, reason: "PAS_UNE_FACTURE" }, "scan.pdf": { ok: false, reason: "ILLISIBLE" } },
      ["« menu.pdf » ne ressemble pas à une facture ou à un devis.", "Nous n'avons pas pu lire « scan.pdf »."],
      ["menu.pdf", "scan.pdf"],
      0,
    ],
    [
      "the budget stops the reading",
      [file("a.pdf"), file("b.pdf")],
      { "a.pdf": { ok: false, reason: "BUDGET" } },
      ["L'assistant a atteint son budget du mois. Remplissez les questions ci-dessous."],
      ["a.pdf"],
      0,
    ],
    [
      "any other reason stops it too",
      [file("a.pdf"), file("b.pdf")],
      { "a.pdf": { ok: false, reason: "INDISPONIBLE" } },
      ["La lecture des factures est indisponible pour le moment. Remplissez les questions ci-dessous."],
      ["a.pdf"],
      0,
    ],
    [
      "415 and 413 name the file and go on",
      [file("photo.pdf"), file("lourd.pdf")],
      { "photo.pdf": new ApiError(415, "PAS_UN_PDF"), "lourd.pdf": new ApiError(413, "TROP_GROS") },
      ["« photo.pdf » n'est pas un PDF.", "« lourd.pdf » est trop lourd (5 Mo maximum)."],
      ["photo.pdf", "lourd.pdf"],
      0,
    ],
    [
      "another failure stops with the unavailable message, keeping what was read",
      [file("a.pdf"), file("b.pdf")],
      { "b.pdf": new ApiError(0, "RESEAU") },
      ["La lecture des factures est indisponible pour le moment. Remplissez les questions ci-dessous."],
      ["a.pdf", "b.pdf"],
      1,
    ],
  ])("%s", async (_, files, answers, messages, readNames, kept) => {
    const result = await read(files, answers);
    expect(result.messages).toEqual(messages);
    expect(result.read).toEqual(readNames);
    expect(result.extractions).toHaveLength(kept);
  });
});
