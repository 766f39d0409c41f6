import fc from "fast-check";
import { describe, expect, it } from "vitest";
import { compareNames, firstClients, nameKey, orderClients, summaryText } from "./client-list-order";
import type { Client, ClientSummary } from "./client-records";

const client = (id: string, name: string): Client => ({
  id,
  name,
  email: null,
  phone: null,
  addressLine1: null,
  addressLine2: null,
  postalCode: null,
  city: null,
  kind: null,
  siren: null,
  country: "FR",
  archived: false,
  anonymizedAt: null,
});
const summary = (clientId: string, lastActivityAt: string | null, dueCount = 0, dueCents = 0): ClientSummary => ({
  clientId,
  lastActivityAt,
  dueCount,
  dueCents,
});

describe("the clients list", () => {
  it("puts the most recent activity first, then the clients without any, by name in French order", () => {
    const clients = [
      client("emma", "Emma Rousseau"),
      client("zoe", "zoé Perrin"),
      client("elise", "Élise Garnier"),
      client("old", "Atelier"),
      client("new", "Boulangerie"),
      client("none", "Aucune fiche"),
    ];
    const summaries = [
      summary("old", "2026-01-05T10:00:00.000Z"),
      summary("new", "2026-03-01T08:00:00.000Z"),
      summary("emma", null),
      summary("elise", null),
    ];
    expect(orderClients(clients, summaries).map((c) => c.client.id)).toEqual([
      "new",
      "old",
      "none",
      "elise",
      "emma",
      "zoe",
    ]);
  });

  it("finds the first clients of the order without ordering them all", () => {
    const names = ["Léa", "Léa", "Émile", "Zoé", "émile", "Bérard", "Bernard"];
    const instants = [null, "2026-01-05T10:00:00.000Z", "2026-01-05T10:00:00.000Z", "2026-03-01T08:00:00.000Z"];
    fc.assert(
      fc.property(
        fc.array(fc.tuple(fc.constantFrom(...names), fc.constantFrom(...instants)), { maxLength: 40 }),
        fc.integer({ min: 1, max: 12 }),
        (entries, count) => {
          const clients = entries.map(([name], i) => client(`c${i}`, name));
          const summaries = entries.map(([, at], i) => summary(`c${i}`, at));
          const ids = (list: { client: { id: string } }[]) => list.map((c) => c.client.id);
          expect(ids(firstClients(clients, summaries, count))).toEqual(
            ids(orderClients(clients, summaries).slice(0, count)),
          );
        },
      ),
    );
  });

  it("orders two clients active at the same instant by name", () => {
    const at = "2026-02-02T12:00:00.000Z";
    const ordered = orderClients([client("b", "Bérard"), client("a", "Bernard")], [summary("a", at), summary("b", at)]);
    expect(ordered.map((c) => c.client.name)).toEqual(["Bérard", "Bernard"]);
  });

  it("keys names without accents nor capitals, the short way as the long way", () => {
    const longWay = (name: string) => name.normalize("NFD").replace(/\p{M}/gu, "").toLowerCase();
    fc.assert(
      fc.property(
        fc.string({ unit: fc.integer({ min: 0, max: 0x17f }).map((c) => String.fromCharCode(c)) }),
        (name) => {
          expect(nameKey(name)).toBe(longWay(name));
        },
      ),
      { numRuns: 2000 },
    );
    expect(nameKey("Hélène Bérard")).toBe("helene berard");
    expect(nameKey("Œuvre Ōta")).toBe("œuvre ota");
  });

  it("compares plain names as the French collation does, accents and case aside", () => {
    const collator = new Intl.Collator("fr");
    const plain = fc.stringMatching(/^[a-z0-9 ]{0,12}$/);
    fc.assert(
      fc.property(plain, plain, (a, b) => {
        expect(Math.sign(compareNames(a, b))).toBe(Math.sign(collator.compare(a, b)));
      }),
      { numRuns: 2000 },
    );
    expect(compareNames("jean-paul", "jean paul")).toBe(Math.sign(collator.compare("jean-paul", "jean paul")));
    expect(compareNames("Élise", "Emma")).toBe(-1);
    expect(compareNames("ÉMILE", "emile")).toBe(0);
  });

  it.each<[string, ClientSummary | undefined, { text: string; pending: string | null }]>([
    ["no summary", undefined, { text: "Rien en cours", pending: null }],
    ["nothing due", summary("x", null, 0, 0), { text: "Rien en cours", pending: null }],
    ["one invoice", summary("x", null, 1, 123456), { text: "1 facture à payer", pending: "1 234,56 €" }],
    ["several", summary("x", null, 3, 5000), { text: "3 factures à payer", pending: "50,00 €" }],
  ])("row summary: %s", (_, given, expected) => {
    expect(summaryText(given)).toEqual(expected);
  });
});
