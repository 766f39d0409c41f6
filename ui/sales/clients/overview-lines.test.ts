import { describe, expect, it } from "vitest";
import type { OverviewLine, OverviewSection, SectionKey } from "./client-records";
import { anonymizeRefusal, archiveSentence, openWork } from "./open-work";
import { invoiceStateLabel, lineText, sectionTitle } from "./overview-lines";

const line = (fields: Partial<OverviewLine>): OverviewLine => ({
  id: "l",
  label: null,
  state: "",
  kind: null,
  amountCents: null,
  date: null,
  archived: false,
  ...fields,
});

describe("client page lines", () => {
  it.each<[string, SectionKey, Partial<OverviewLine>, string, string, string | null]>([
    [
      "a quote waiting",
      "QUOTES",
      { label: "D-2026-0001", state: "EN_ATTENTE", amountCents: 123284, date: "2026-03-02" },
      "D-2026-0001",
      "Signé, en attente du client · 1 232,84 € · 02/03/2026",
      "pending",
    ],
    [
      "a draft quote without number",
      "QUOTES",
      { state: "BROUILLON", amountCents: 0 },
      "Devis en préparation",
      "Brouillon · 0,00 €",
      null,
    ],
    ["an accepted quote", "QUOTES", { label: "D-2026-0002", state: "ACCEPTE" }, "D-2026-0002", "Accepté", "ok"],
    [
      "an invoice to pay",
      "INVOICES",
      { label: "F-2026-0001", state: "A_PAYER", kind: "FACTURE", amountCents: 5000, date: "2026-04-01" },
      "F-2026-0001",
      "À payer · 50,00 € · 01/04/2026",
      "pending",
    ],
    [
      "a draft invoice shows no amount",
      "INVOICES",
      { state: "BROUILLON", kind: "FACTURE", amountCents: 5000 },
      "Facture en préparation",
      "Brouillon",
      null,
    ],
    [
      "a credit note reads Avoir, negative",
      "INVOICES",
      { label: "A-2026-0001", state: "PAYEE", kind: "AVOIR", amountCents: 12000 },
      "A-2026-0001",
      "Avoir · -120,00 €",
      null,
    ],
    [
      "an unknown invoice state reads as to pay",
      "INVOICES",
      { label: "F-1", state: "EN_LITIGE", kind: "FACTURE" },
      "F-1",
      "À payer",
      "pending",
    ],
    ["a paid invoice", "INVOICES", { label: "F-2", state: "PAYEE", kind: "FACTURE" }, "F-2", "Payée", "ok"],
    [
      "an overpaid invoice",
      "INVOICES",
      { label: "F-3", state: "A_REMBOURSER", kind: "FACTURE" },
      "F-3",
      "Trop payé : à rembourser",
      "pending",
    ],
    [
      "a folder to check",
      "FOLDERS",
      { state: "A_VERIFIER", date: "2026-01-10" },
      "Dossier",
      "À vérifier · 10/01/2026",
      null,
    ],
    [
      "a folder put away",
      "FOLDERS",
      { label: "Aide rénovation", state: "COMPLET", archived: true },
      "Aide rénovation",
      "Rangé",
      null,
    ],
    ["a mission without date", "MISSIONS", { state: "A_FAIRE" }, "Chantier", "À faire · Sans date", null],
    [
      "a started mission",
      "MISSIONS",
      { label: "Cuisine", state: "COMMENCEE", date: "2026-05-04" },
      "Cuisine",
      "Commencé · 04/05/2026",
      null,
    ],
    [
      "an imported document",
      "DOCUMENTS",
      { state: "IMPORTE", date: "2026-02-01T10:00:00.000Z" },
      "Document",
      "Importé · 01/02/2026",
      "pending",
    ],
    ["a signed document", "DOCUMENTS", { label: "Bail", state: "SIGNE" }, "Bail", "Signé", "ok"],
    ["a document put away", "DOCUMENTS", { label: "Bail", state: "ENVOYE", archived: true }, "Bail", "Rangé", "ok"],
  ])("%s", (_, key, fields, title, detail, tone) => {
    expect(lineText(key, line(fields), "CHANTIER")).toEqual({ title, detail, tone });
  });

  it("titles sections with their count, missions in the trade pack's words", () => {
    expect(sectionTitle("DOCUMENTS", 2, null)).toBe("Documents signés (2)");
    expect(sectionTitle("MISSIONS", 1, "INTERVENTION")).toBe("Interventions (1)");
  });

  it("labels a draft credit note as a draft", () => {
    expect(invoiceStateLabel("BROUILLON", "AVOIR").label).toBe("Brouillon");
  });
});

const section = (key: SectionKey, lines: Partial<OverviewLine>[]): OverviewSection => ({
  key,
  count: lines.length,
  lines: lines.map(line),
});

describe("archiving a client", () => {
  it("lists what is open, in order, from the fully fetched sections", () => {
    const sections = [
      section("QUOTES", [{ state: "EN_ATTENTE" }, { state: "ACCEPTE" }, { state: "EN_ATTENTE" }]),
      section("FOLDERS", [{ state: "A_COMPLETER" }, { state: "COMPLET", archived: true }]),
      section("MISSIONS", [{ state: "A_FAIRE" }, { state: "COMMENCEE" }, { state: "TERMINEE" }]),
    ];
    expect(openWork(1, sections, "CHANTIER")).toEqual([
      "1 facture à payer",
      "2 devis en attente",
      "1 dossier ouvert",
      "2 chantiers en cours",
    ]);
    expect(openWork(3, [section("MISSIONS", [{ state: "A_FAIRE" }]), section("FOLDERS", [{}, {}])], null)).toEqual([
      "3 factures à payer",
      "2 dossiers ouverts",
      "1 mission en cours",
    ]);
    expect(openWork(0, [], null)).toEqual([]);
  });

  it("words the box with and without open work", () => {
    expect(archiveSentence("Hélène Bérard", [], "CHANTIER")).toBe(
      "Hélène Bérard ne vous sera plus proposé pour les nouveaux devis, factures, dossiers et chantiers. Tout ce qui existe est gardé, et vous pourrez ressortir ce client à tout moment.",
    );
    expect(archiveSentence("Léa", ["1 facture à payer", "2 devis en attente"], null)).toBe(
      "Léa ne vous sera plus proposé pour les nouveaux devis, factures, dossiers et missions. Tout ce qui existe est gardé, et vous pourrez ressortir ce client à tout moment. Il reste : 1 facture à payer, 2 devis en attente. Les relances et les dossiers continuent.",
    );
  });

  it("words the refusals of anonymising", () => {
    expect(anonymizeRefusal("MISSION_EN_COURS", "COMMANDE")).toBe(
      "Terminez ou annulez d'abord ses commandes en cours.",
    );
    expect(anonymizeRefusal("FACTURE_EN_COURS", null)).toBe("Réglez ou annulez d'abord ses factures en cours.");
    expect(anonymizeRefusal("ACTION_EN_COURS", null)).toBe(
      "Un envoi à ce client part en ce moment. Réessayez dans une minute.",
    );
    expect(anonymizeRefusal("CLIENT_ANONYMISE", null)).toBeNull();
  });
});
