// Sentences of the expenses' error codes (context `frais`).

export const expenseMessages: Readonly<Record<string, string>> = {
  INTROUVABLE: "Ce frais n'existe plus. Rechargez la liste.",
  DEJA_POINTEE: "Cette opération est déjà pointée dans Ma banque : elle n'est pas un frais.",
  TVA_REQUISE: "Choisissez la TVA de ce frais (ou « je ne sais pas »).",
  TVA_INVALIDE: "Ce choix de TVA ne convient pas à ce frais.",
  TAUX_INCONNU: "Ce taux de TVA n'existe pas à cette date dans votre territoire. Choisissez-en un autre.",
  MONTANTS_REQUIS: "Cette facture n'a pas pu être lue : indiquez son montant payé.",
  MONTANTS_INTERDITS: "Le montant de cette facture est déjà connu.",
  DEJA_RELIEE: "Ce paiement est déjà relié à un autre frais.",
  MONTANTS_DIFFERENTS: "Les deux montants ne sont pas les mêmes : ce n'est pas le même paiement.",
  AVOIR: "Un avoir ne se relie pas à une sortie d'argent.",
  RELIEE: "Ce frais est relié à une sortie bancaire : déliez-le d'abord.",
};
