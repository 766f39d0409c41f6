import { describe, expect, it } from "vitest";
import type { ActionKind, ActionPayload, PreparedAction } from "./action-record";
import { actionSummary } from "./action-summary";
import { outcomeSentence, retrySentence } from "./failed-action-texts";
import { canAdjust, canApprove, reviewFields, textToSend } from "./review-fields";

function action(kind: ActionKind, payload: Partial<ActionPayload>, more: Partial<PreparedAction> = {}): PreparedAction {
  return {
    id: "a1",
    kind,
    payload: { to: "jean@exemple.fr", toName: "Jean Dupont", subject: "Votre devis", text: "Bonjour", ...payload },
    payloadSha256: "f".repeat(64),
    status: "PENDING_APPROVAL",
    executeAt: null,
    outcome: null,
    createdAt: "2026-03-01T10:00:00.000Z",
    ...more,
  };
}

const quote = action("QUOTE_EMAIL", { quoteNumber: "D-2026-0012", totalTtcCents: 123456 });
const invoice = action("INVOICE_EMAIL", { invoiceNumber: "F-2026-0003", totalTtcCents: 50000 });
const creditNote = action("INVOICE_EMAIL", { invoiceNumber: "A-2026-0001", totalTtcCents: 12000, toName: null });
const reminder = action("INVOICE_REMINDER", { invoiceNumber: "F-2026-0003", step: 2, balanceCents: 25050 });
const document = action("DOCUMENT_EMAIL", { fileName: "Contrat signé.pdf" });
const reply = action("REQUEST_REPLY", {
  subject: "Votre demande de devis",
  slot: { date: "2026-03-02", debut: "09:00", fin: "10:30" },
});
const link = action(
  "DEPOT_EMAIL",
  { variant: "LIEN", subject: "Vos pièces", text: "Déposez ici : [lien du dossier]" },
  { linkUrl: "https://d.test/l/1" },
);
const recall = action("DEPOT_EMAIL", { variant: "RELANCE", subject: "Vos pièces" }, { linkUrl: null });
const email = action("EMAIL", { subject: "Un peu de retard" });

describe("the summary line of an action", () => {
  it.each([
    { action: quote, line: "Devis D-2026-0012 à Jean Dupont — 1 234,56 € TTC" },
    { action: invoice, line: "Facture F-2026-0003 à Jean Dupont — 500,00 € TTC" },
    { action: creditNote, line: "Avoir A-2026-0001 à jean@exemple.fr — 120,00 € TTC" },
    { action: reminder, line: "Relance 2/3 · Facture F-2026-0003 à Jean Dupont — 250,50 € restant" },
    { action: document, line: "Document signé à Jean Dupont — Contrat signé.pdf" },
    { action: reply, line: "Réponse à Jean Dupont — Votre demande de devis" },
    { action: link, line: "Lien de dépôt à Jean Dupont — Vos pièces" },
    { action: recall, line: "Rappel des pièces à Jean Dupont — Vos pièces" },
    { action: email, line: "Email à Jean Dupont — Un peu de retard" },
  ])("$line", ({ action, line }) => {
    expect(actionSummary(action)).toBe(line);
  });
});

describe("the review's fields per kind", () => {
  const fieldsOf = (a: PreparedAction) => reviewFields(a).map(({ label, value }) => `${label} ${value}`);
  const head = ["Pour : Jean Dupont — jean@exemple.fr", "Objet : Votre devis"];
  it.each([
    {
      what: "a quote",
      action: quote,
      fields: [...head, "Pièce jointe : Devis-D-2026-0012.pdf", "Montant : 1 234,56 € TTC"],
    },
    {
      what: "a credit note",
      action: creditNote,
      fields: [
        "Pour : jean@exemple.fr",
        "Objet : Votre devis",
        "Pièce jointe : Avoir-A-2026-0001.pdf",
        "Montant : 120,00 € TTC",
      ],
    },
    {
      what: "a reminder",
      action: reminder,
      fields: [...head, "Pièce jointe : Facture-F-2026-0003.pdf", "Reste à payer : 250,50 €"],
    },
    { what: "a document", action: document, fields: [...head, "Pièce jointe : Contrat signé.pdf"] },
    {
      what: "a reply with a slot",
      action: reply,
      fields: [
        "Pour : Jean Dupont — jean@exemple.fr",
        "Objet : Votre demande de devis",
        "Créneau proposé : lundi 2 mars, de 9 h 00 à 10 h 30",
      ],
    },
    { what: "a reply without a slot", action: action("REQUEST_REPLY", { slot: null }), fields: head },
    { what: "an e-mail", action: action("EMAIL", {}), fields: head },
  ])("$what", ({ action, fields }) => {
    expect(fieldsOf(action)).toEqual(fields);
  });

  it("shows a deposit e-mail's link in place of the marker, and offers nothing once it is gone", () => {
    expect(textToSend(link)).toBe("Déposez ici : https://d.test/l/1");
    expect([canApprove(link), canAdjust(link)]).toEqual([true, true]);
    expect(textToSend(recall)).toBe("Bonjour");
    expect([canApprove(recall), canAdjust(recall)]).toEqual([false, false]);
    expect([quote, invoice, document, reply].map(canAdjust)).toEqual([false, false, false, false]);
    expect([email, reminder].map(canAdjust)).toEqual([true, true]);
  });
});

describe("what the list says of a failed action", () => {
  it.each([
    {
      action: { ...email, outcome: "REFUSE" as const },
      outcome: "Pas parti : adresse ou contenu refusé par le service d'envoi.",
      retry: null,
    },
    {
      action: { ...quote, outcome: "INCERTAIN" as const },
      outcome: "Envoi non confirmé : vérifiez avant de renvoyer.",
      retry:
        "Pièce jointe : Devis-D-2026-0012.pdf. Pour réessayer, ouvrez le devis et choisissez « Envoyer au client ».",
    },
    {
      action: { ...creditNote, outcome: "ERREUR" as const },
      outcome: "Pas parti : l'envoi n'a pas pu se faire.",
      retry:
        "Pièce jointe : Avoir-A-2026-0001.pdf. Pour réessayer, ouvrez la facture et choisissez « Envoyer au client ».",
    },
    {
      action: { ...document, outcome: "ERREUR" as const },
      outcome: "Pas parti : l'envoi n'a pas pu se faire.",
      retry: "Pièce jointe : Contrat signé.pdf. Pour réessayer, ouvrez le document et choisissez « Envoyer ».",
    },
    {
      action: { ...link, outcome: "ERREUR" as const },
      outcome: "Pas parti : l'envoi n'a pas pu se faire.",
      retry: "Pour réessayer, ouvrez le dossier et choisissez « Envoyer le lien ».",
    },
    {
      action: { ...reply, outcome: "ERREUR" as const },
      outcome: "Pas parti : l'envoi n'a pas pu se faire.",
      retry: "Pour réessayer, ouvrez la demande et choisissez « Répondre au client ».",
    },
    {
      action: { ...reminder, outcome: "REFUSE" as const },
      outcome: "Pas parti : adresse ou contenu refusé par le service d'envoi.",
      retry: "Corrigez l'email du client dans sa fiche : la relance sera préparée de nouveau.",
    },
    {
      action: { ...reminder, outcome: "INCERTAIN" as const },
      outcome: "Envoi non confirmé : vérifiez avant de renvoyer.",
      retry: "Vérifiez auprès du client avant de le relancer de nouveau.",
    },
    {
      action: { ...reminder, outcome: "ERREUR" as const },
      outcome: "Pas parti : l'envoi n'a pas pu se faire.",
      retry: "La facture a changé : la relance sera préparée de nouveau si elle est toujours due.",
    },
  ])("$action.kind $action.outcome", ({ action, outcome, retry }) => {
    expect(outcomeSentence(action)).toBe(outcome);
    expect(retrySentence(action)).toBe(retry);
  });
});
