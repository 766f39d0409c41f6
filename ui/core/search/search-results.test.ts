import { describe, expect, it } from "vitest";
import {
  type SearchGroupKey,
  type SearchItem,
  searchGroups,
  searchGroupTitle,
  searchItemDetail,
} from "./search-results";

const item = (fields: Partial<SearchItem>): SearchItem => ({
  id: "x",
  label: "L",
  detail: null,
  state: null,
  amountCents: null,
  currency: null,
  clientId: null,
  archived: false,
  ...fields,
});

describe("search result details", () => {
  it.each<[string, SearchGroupKey, Partial<SearchItem>, string]>([
    ["a client with its town", "CLIENTS", { detail: "Lyon" }, "Lyon"],
    ["an archived client", "CLIENTS", { detail: "Lyon", archived: true }, "Lyon · archivé"],
    ["a client with nothing more", "CLIENTS", {}, ""],
    ["a quote", "QUOTES", { detail: "Hélène Bérard", amountCents: 123284 }, "Hélène Bérard · 1 232,84 €"],
    ["an invoice", "INVOICES", { detail: "Emma", state: "A_PAYER", amountCents: 5000 }, "Emma · 50,00 €"],
    [
      "a credit note: Avoir and the negated amount",
      "INVOICES",
      { state: "AVOIR", amountCents: 12000 },
      "Avoir · -120,00 €",
    ],
    ["an invoice in a foreign currency", "INVOICES", { amountCents: 150050, currency: "CHF" }, "1 500,50 CHF"],
    ["an invoice in euros named so", "INVOICES", { amountCents: 100, currency: "EUR" }, "1,00 €"],
    [
      "a received invoice to look at: no state",
      "RECEIVED",
      { detail: "Point P", amountCents: 9900, state: "A_REGARDER" },
      "Point P · 99,00 €",
    ],
    [
      "a refused received invoice",
      "RECEIVED",
      { detail: "Point P", amountCents: 9900, state: "REFUSEE" },
      "Point P · 99,00 € · Refusée",
    ],
    ["a received invoice from before", "RECEIVED", { state: "ANCIENNE" }, "Reçue avant l'activation"],
    ["a received invoice paid", "RECEIVED", { state: "PAYEE", currency: "USD", amountCents: 1000 }, "10,00 USD"],
    ["a folder put away", "FOLDERS", { detail: "Aide rénovation", archived: true }, "Aide rénovation · rangé"],
    ["a mission", "MISSIONS", { detail: "12/03/2026", amountCents: 500 }, "12/03/2026"],
    ["a document", "DOCUMENTS", { detail: "Bail", archived: false }, "Bail"],
  ])("%s", (_, key, fields, detail) => {
    expect(searchItemDetail(key, item(fields))).toBe(detail);
  });

  it("titles the groups, missions in the trade pack's words", () => {
    expect(searchGroupTitle("RECEIVED", null)).toBe("Factures reçues");
    expect(searchGroupTitle("MISSIONS", "CHANTIER")).toBe("Chantiers");
    expect(searchGroupTitle("MISSIONS", null)).toBe("Missions");
  });

  it("reads the answer's groups, leaving out unknown groups and malformed items", () => {
    expect(
      searchGroups({
        groups: [
          { key: "CLIENTS", items: [{ id: "c1", label: "Léa", detail: "Lyon", archived: false }, { id: 3 }] },
          { key: "AUTRES", items: [{ id: "z", label: "?" }] },
          { key: "QUOTES", items: [] },
        ],
      }),
    ).toEqual([{ key: "CLIENTS", items: [item({ id: "c1", label: "Léa", detail: "Lyon" })] }]);
    expect(searchGroups(null)).toEqual([]);
  });
});
