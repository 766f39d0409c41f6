import { describe, expect, it } from "vitest";
import type { ErrorContext, MessageTable } from "./core/api";
import { DOMAINS } from "./domains";

// Every domain's tables, as the domains register them.
const contextTables: Partial<Record<ErrorContext, MessageTable>> = Object.assign(
  {},
  ...DOMAINS.map((domain) => domain.messages?.contexts ?? {}),
);
const everyContext = DOMAINS.flatMap((domain) => (domain.messages?.everyContext ? [domain.messages.everyContext] : []));
const quoteTable = everyContext[0];

// The codes each domain table answers, as the service contract lists them.
const expectedCodes: Record<string, { table: MessageTable | undefined; codes: string[] }> = {
  quotes: {
    table: quoteTable,
    codes: [
      ...["CLIENT_INTROUVABLE", "ARTICLE_INTROUVABLE", "TOTAL_TROP_GRAND", "PAS_UN_BROUILLON", "CORRECTION"],
      ...["STATUT_INCOMPATIBLE", "STOCK_HORS_BORNES", "DEVIS_CHANGE", "SIGNATURE_MANQUANTE", "TAUX_A_CONFIRMER"],
      ...["TVA_INDISPONIBLE", "SANS_CLIENT", "CLIENT_ANONYMISE", "SANS_LIGNE", "IDENTITE_MANQUANTE", "PAS_ENVOYABLE"],
      ...["ENVOI_EN_COURS", "FACTURE_EXISTE", "DICTEE_INCOMPRISE", "DICTEE_EN_PAUSE", "DICTEE_INDISPONIBLE"],
      ...["TROP_LONG", "PAS_UN_AUDIO"],
    ],
  },
  facture: {
    table: contextTables.facture,
    codes: [
      ...["PAS_UN_BROUILLON", "FACTURE_CHANGEE", "PAS_UNE_FACTURE_EMISE", "QUANTITE_TROP_GRANDE", "RIEN_A_CREDITER"],
      ...["DEVIS_DEJA_FACTURE", "SOLDE_DEJA_EMIS", "ACOMPTE_TROP_GRAND", "ACOMPTE_NON_PREVU", "ACOMPTES_SUPERIEURS"],
      ...["ACOMPTE_DEJA_DEDUIT", "AVOIR_TOTAL_SEULEMENT", "DEVIS_PAS_ACCEPTE", "NUMEROTATION_DEJA_COMMENCEE"],
      ...["TOTAL_TROP_GRAND", "ARTICLE_INTROUVABLE", "PAIEMENT_INTROUVABLE", "PAIEMENT_DEJA_ANNULE"],
      ...["REMBOURSEMENT_A_ANNULER", "POINTE_SUR_RELEVE", "STOCK_HORS_BORNES", "CLIENT_INCOMPLET"],
      ...["TVA_NUMERO_MANQUANT", "CAPITAL_MANQUANT", "TAUX_NON_CONFIRMES", "AUCUNE_LIGNE", "DATE_TRAVAUX_INVALIDE"],
      ...["PAS_ENVOYABLE", "ENVOI_EN_COURS", "NON_BRANCHEE", "CLIENT_HORS_ANNUAIRE", "DEJA_DEPOSEE"],
      ...["FACTURE_ANNULEE", "EN_COURS"],
    ],
  },
  chiffres: {
    table: contextTables.chiffres,
    codes: [
      ...["TAUX_REQUIS", "TAUX_NON_CONFIRME", "TAUX_INTERDIT", "DATE_FUTURE", "DEJA_ANNULEE", "DEJA_DECLAREE"],
      ...["PERIODE_NON_TERMINEE", "TAUX_MANQUANT", "REGLAGES_INCOMPLETS", "REMBOURSEMENT_TROP_GRAND", "PAS_MICRO"],
    ],
  },
  missions: {
    table: contextTables.missions,
    codes: [
      ...["FERMEE", "TRANSITION_INTERDITE", "SALARIE_INVALIDE", "LIEN_INVALIDE", "TROP_GROS", "TROP_LONG"],
      ...["PHOTO_TROP_GRANDE", "FICHIER_INVALIDE", "TROP_D_ENVOIS", "DEJA_DECIDEE", "STATUT_IMPOSSIBLE"],
      ...["DEJA_RELANCE", "PAS_EN_ECHEC"],
    ],
  },
  banque: {
    table: contextTables.banque,
    codes: [
      ...["TROP_DE_LIGNES", "TROP_LONG", "PAS_UN_PDF", "PAS_UN_RELEVE", "PLUSIEURS_COMPTES", "ILLISIBLE"],
      ...["INDISPONIBLE", "BUDGET", "PLAFOND", "RIEN_A_IMPORTER", "RELEVE_PAS_JUSTE", "HORS_PERIODE"],
      ...["AUCUNE_LIGNE", "DATE_FUTURE", "LIGNES_POINTEES", "LIGNES_RELIEES", "DEJA_RETIRE", "DEJA_POINTEE"],
      ...["MAUVAIS_SENS", "FACTURE_INTROUVABLE", "MONTANT_INVALIDE", "PAIEMENT_INTROUVABLE"],
      ...["PAIEMENT_DEJA_POINTE", "MONTANT_DIFFERENT", "DECLARATION_INTROUVABLE", "DECLARATION_DEJA_PAYEE"],
      ...["RECETTE_REFUSEE", "DEJA_ANNULE", "REMBOURSEMENT_A_ANNULER"],
    ],
  },
  frais: {
    table: contextTables.frais,
    codes: [
      ...["INTROUVABLE", "DEJA_POINTEE", "TVA_REQUISE", "TVA_INVALIDE", "TAUX_INCONNU", "MONTANTS_REQUIS"],
      ...["MONTANTS_INTERDITS", "DEJA_RELIEE", "MONTANTS_DIFFERENTS", "AVOIR", "RELIEE"],
    ],
  },
  recues: {
    table: contextTables.recues,
    codes: [
      ...["PAS_REFUSE", "FRANCHISE_TVA", "TAUX_A_CONFIRMER", "DEJA_ACTIVE_AILLEURS", "ACTIVATION_EN_COURS"],
      ...["TROP_D_ESSAIS", "PLAFOND_DU_JOUR", "DEJA_ACTIVE", "SIRET_A_COMPLETER", "SIRET_CHANGE", "EMAIL_A_CONFIRMER"],
      ...["INDISPONIBLE", "TROP_TOT", "AUCUN_BRANCHEMENT", "A_RECONNECTER", "PLATEFORME_INDISPONIBLE", "OCCUPE"],
      ...["FILE_INDISPONIBLE", "EN_COURS", "NON_PERMIS", "TROP_TARD"],
    ],
  },
  planning: {
    table: contextTables.planning,
    codes: ["ADRESSE_REFUSEE", "TROP_D_AGENDAS", "TROP_TOT", "INTROUVABLE"],
  },
};

describe("domain message tables", () => {
  it.each(Object.entries(expectedCodes))(
    "%s holds exactly its codes, each with a sentence",
    (_name, { table, codes }) => {
      expect(table).toBeDefined();
      expect(Object.keys(table ?? {}).sort()).toEqual([...codes].sort());
      for (const sentence of Object.values(table ?? {})) expect(sentence).toMatch(/^\S.*[.!?]$/);
    },
  );

  it("has one table consulted in every context, the quotes'", () => {
    expect(everyContext).toHaveLength(1);
  });

  it("gives no table to the contexts that have none", () => {
    expect(Object.keys(contextTables).sort()).toEqual(
      ["facture", "recues", "missions", "banque", "chiffres", "frais", "planning"].sort(),
    );
  });
});
