// Sentences of the bank accounts and matching's error codes (context `banque`).

export const bankMessages: Readonly<Record<string, string>> = {
  TROP_DE_LIGNES:
    "Ce fichier contient plus de 5000 opérations : exportez une période plus courte, par exemple un mois.",
  TROP_LONG:
    "Relevé trop long : 10 pages et 5 Mo au plus. Importez un mois à la fois, ou le fichier CSV de votre banque.",
  PAS_UN_PDF: "Ce fichier n'a pas pu être ouvert. Choisissez le fichier de votre banque (CSV, OFX ou PDF).",
  PAS_UN_RELEVE: "Ce fichier ne ressemble pas à un relevé de compte.",
  PLUSIEURS_COMPTES: "Ce fichier contient plusieurs comptes : exportez-en un seul à la fois.",
  ILLISIBLE: "Ce relevé n'a pas pu être lu. Essayez le fichier CSV de votre banque.",
  INDISPONIBLE:
    "La lecture des relevés PDF n'est pas disponible pour l'instant. Importez le fichier CSV de votre banque.",
  BUDGET:
    "La lecture des relevés PDF est en pause jusqu'au mois prochain. Le fichier CSV de votre banque reste possible.",
  PLAFOND:
    "La lecture des relevés PDF est en pause jusqu'au mois prochain. Le fichier CSV de votre banque reste possible.",
  RIEN_A_IMPORTER: "Rien de nouveau dans ce fichier : tout est déjà importé.",
  RELEVE_PAS_JUSTE: "Le relevé ne tombe pas juste : vérifiez les lignes avant d'importer.",
  HORS_PERIODE: "Une opération est en dehors de la période du relevé, ou dans le futur.",
  AUCUNE_LIGNE: "Aucune opération lue dans ce fichier.",
  DATE_FUTURE: "La date ne peut pas être dans le futur.",
  LIGNES_POINTEES: "Une opération de ce relevé est déjà pointée : annulez d'abord son pointage.",
  LIGNES_RELIEES: "Une opération de ce relevé est reliée à un de vos frais : déliez-la d'abord dans Mes frais.",
  DEJA_RETIRE: "Ce relevé est déjà retiré.",
  DEJA_POINTEE: "Cette opération est déjà pointée.",
  MAUVAIS_SENS: "Ce choix ne correspond pas au sens de l'opération (entrée ou sortie).",
  FACTURE_INTROUVABLE: "Cette facture n'est plus à payer.",
  MONTANT_INVALIDE: "Montant trop grand : il dépasse le reste à payer ou l'opération.",
  PAIEMENT_INTROUVABLE: "Ce paiement n'existe plus.",
  PAIEMENT_DEJA_POINTE: "Ce paiement est déjà relié à une autre opération.",
  MONTANT_DIFFERENT: "Le paiement noté n'a pas le même montant que l'opération.",
  DECLARATION_INTROUVABLE: "Cette période n'est pas notée comme déclarée.",
  DECLARATION_DEJA_PAYEE: "Cette période est déjà notée payée.",
  RECETTE_REFUSEE: "Cette recette ne peut pas être ajoutée sans facture.",
  DEJA_ANNULE: "Ce pointage est déjà annulé.",
  REMBOURSEMENT_A_ANNULER:
    "Ce paiement a été remboursé au client : annulez d'abord le remboursement dans « Mes recettes ».",
};
