import { describe, expect, it } from "vitest";
import { type ActionSituation, signedActions } from "./signed-actions";

const base: ActionSituation = {
  status: "SIGNE",
  hasInvoice: false,
  depositStates: [],
  depositBp: null,
  sendPending: false,
  acceptancePending: false,
  canDownload: true,
};

const labels = (s: Partial<ActionSituation>) => {
  const matrix = signedActions({ ...base, ...s }, "Créer le chantier");
  return { primary: matrix.primary?.label ?? null, secondary: matrix.secondary.map((choice) => choice.label) };
};

describe("the signed view's actions", () => {
  it.each([
    {
      name: "signed, waiting",
      s: {},
      primary: "Envoyer au client",
      secondary: ["Télécharger le PDF", "Le client a accepté", "Le client a refusé", "Corriger ce devis"],
    },
    {
      name: "signed, a send pending, no download",
      s: { sendPending: true, canDownload: false },
      primary: null,
      secondary: ["Le client a accepté", "Le client a refusé", "Corriger ce devis"],
    },
    {
      name: "signed, an acceptance pending",
      s: { acceptancePending: true },
      primary: "Envoyer au client",
      secondary: ["Télécharger le PDF"],
    },
    {
      name: "accepted with a 30 % deposit rate and no deposit: the deposit first",
      s: { status: "ACCEPTE", depositBp: 3000 },
      primary: "Demander l'acompte de 30 %",
      secondary: [
        "Facturer ce devis",
        "Envoyer au client",
        "Télécharger le PDF",
        "Créer le chantier",
        "Annuler ce devis",
      ],
    },
    {
      name: "accepted with a 12,5 % rate",
      s: { status: "ACCEPTE", depositBp: 1250, canDownload: false },
      primary: "Demander l'acompte de 12,5 %",
      secondary: ["Facturer ce devis", "Envoyer au client", "Créer le chantier", "Annuler ce devis"],
    },
    {
      name: "accepted with an issued deposit: the balance, another deposit, no cancellation",
      s: { status: "ACCEPTE", depositBp: 3000, depositStates: ["EMISE"], canDownload: false },
      primary: "Facturer le solde",
      secondary: ["Demander un autre acompte", "Envoyer au client", "Créer le chantier"],
    },
    {
      name: "accepted with only a draft or a cancelled deposit: they do not count",
      s: { status: "ACCEPTE", depositStates: ["BROUILLON", "ANNULEE_PAR_AVOIR"], canDownload: false },
      primary: "Facturer ce devis",
      secondary: ["Demander un acompte", "Envoyer au client", "Créer le chantier", "Annuler ce devis"],
    },
    {
      name: "accepted and invoiced",
      s: { status: "ACCEPTE", hasInvoice: true, depositBp: 3000, canDownload: false },
      primary: null,
      secondary: ["Envoyer au client", "Créer le chantier"],
    },
    { name: "refused", s: { status: "REFUSE" }, primary: null, secondary: ["Télécharger le PDF"] },
    { name: "replaced", s: { status: "REMPLACE", canDownload: false }, primary: null, secondary: [] },
    { name: "cancelled", s: { status: "ANNULE" }, primary: null, secondary: ["Télécharger le PDF"] },
  ])("$name", ({ s, primary, secondary }) => {
    expect(labels(s)).toEqual({ primary, secondary });
  });
});
