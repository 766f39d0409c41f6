// Sentences of the receipts ledger and declarations' error codes (context `chiffres`).

export const receiptMessages: Readonly<Record<string, string>> = {
  TAUX_REQUIS: "Choisissez le taux de TVA de cette recette.",
  TAUX_NON_CONFIRME: "Ce taux de TVA ne fait pas partie de vos taux confirmés.",
  TAUX_INTERDIT: "Vous ne facturez pas la TVA : pas de taux à choisir.",
  DATE_FUTURE: "La date ne peut pas être dans le futur.",
  DEJA_ANNULEE: "Cette écriture est déjà annulée.",
  DEJA_DECLAREE: "Cette période est déjà notée comme déclarée.",
  PERIODE_NON_TERMINEE: "Vous pourrez déclarer cette période une fois qu'elle sera terminée.",
  TAUX_MANQUANT: "Un taux manque pour cette période : vérifiez vos taux.",
  REGLAGES_INCOMPLETS: "Dites-nous d'abord à quel rythme vous déclarez à l'URSSAF.",
  REMBOURSEMENT_TROP_GRAND: "Ce remboursement dépasse ce que le client a payé.",
  PAS_MICRO: "Cet écran est réservé aux micro-entreprises.",
};
