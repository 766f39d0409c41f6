// Sentences of the invoice domain's error codes (context `facture`): invoices, deposits,
// credit notes, payments, numbering and sending through the platform.

export const invoiceMessages: Readonly<Record<string, string>> = {
  PAS_UN_BROUILLON: "Cette facture est déjà émise : elle ne se modifie plus. Une correction passe par un avoir.",
  FACTURE_CHANGEE:
    "La facture a changé depuis cet aperçu (modification ou nouveau taux). Relisez-la : rien n'a été émis.",
  PAS_UNE_FACTURE_EMISE: "Ce n'est possible que sur une facture émise.",
  QUANTITE_TROP_GRANDE: "Quantité trop grande : on ne peut pas reprendre plus que ce qui reste sur la facture.",
  RIEN_A_CREDITER: "Tout est déjà repris par des avoirs sur cette facture.",
  DEVIS_DEJA_FACTURE: "Ce devis a déjà une facture en cours.",
  SOLDE_DEJA_EMIS: "La facture de solde de ce devis est déjà émise : plus d'acompte possible.",
  ACOMPTE_TROP_GRAND: "Cet acompte dépasse ce qui reste à demander sur le devis.",
  ACOMPTE_NON_PREVU: "Le devis ne prévoit pas d'acompte : choisissez un pourcentage ou un montant.",
  ACOMPTES_SUPERIEURS: "Les acomptes déjà facturés dépassent le montant des travaux : rien n'a été émis.",
  ACOMPTE_DEJA_DEDUIT:
    "Cet acompte est déjà déduit d'une facture de solde. Faites d'abord un avoir sur la facture de solde.",
  AVOIR_TOTAL_SEULEMENT: "Une facture d'acompte s'annule en entier : choisissez « Toute la facture ».",
  DEVIS_PAS_ACCEPTE: "Seul un devis accepté par le client peut être facturé.",
  NUMEROTATION_DEJA_COMMENCEE:
    "La numérotation de cette année a déjà commencé : le numéro de départ ne se change plus.",
  TOTAL_TROP_GRAND: "Le total de cette facture est trop grand.",
  ARTICLE_INTROUVABLE: "Un article de cette facture n'existe plus dans votre catalogue.",
  PAIEMENT_INTROUVABLE: "Ce paiement est introuvable.",
  PAIEMENT_DEJA_ANNULE: "Ce paiement est déjà annulé.",
  REMBOURSEMENT_A_ANNULER:
    "Ce paiement a été remboursé au client : annulez d'abord le remboursement dans « Mes recettes ».",
  POINTE_SUR_RELEVE: "Ce paiement est pointé sur votre relevé : annulez d'abord son pointage dans « Ma banque ».",
  STOCK_HORS_BORNES: "Quantité trop grande pour votre stock : rien n'a été émis.",
  CLIENT_INCOMPLET: "Complétez d'abord la fiche du client (adresse, particulier ou professionnel).",
  TVA_NUMERO_MANQUANT: "Ajoutez d'abord votre numéro de TVA dans les réglages des factures.",
  CAPITAL_MANQUANT: "Ajoutez d'abord le capital de votre société dans les réglages des factures.",
  TAUX_NON_CONFIRMES: "Confirmez d'abord vos taux de TVA.",
  AUCUNE_LIGNE: "Ajoutez au moins une ligne.",
  DATE_TRAVAUX_INVALIDE: "La date des travaux ou de la vente ne peut être ni dans le futur, ni il y a plus d'un an.",
  PAS_ENVOYABLE: "Seule une facture ou un avoir émis peut être envoyé au client.",
  ENVOI_EN_COURS: "Un envoi de cette facture est déjà en cours. Attendez qu'il soit parti.",
  NON_BRANCHEE: "Activez d'abord la réception et l'envoi par la plateforme officielle (« Factures reçues »).",
  CLIENT_HORS_ANNUAIRE: "Ce client ne reçoit pas encore par la plateforme : envoyez-la par email.",
  DEJA_DEPOSEE: "Cette facture est déjà partie par la plateforme.",
  FACTURE_ANNULEE: "Cette facture est annulée par un avoir : elle ne part pas par la plateforme.",
  EN_COURS: "Un envoi par la plateforme est déjà en cours pour cette facture.",
};
