// Sentences of the quote domain's error codes. `errorMessage` consults them in every
// context, after its own code rules; `TVA_INDISPONIBLE` is answered by those rules
// first, with the same sentence.

export const quoteMessages: Readonly<Record<string, string>> = {
  CLIENT_INTROUVABLE: "Ce client n'existe plus. Choisissez-en un autre.",
  ARTICLE_INTROUVABLE: "Un article de ce devis n'existe plus dans votre catalogue.",
  TOTAL_TROP_GRAND: "Le total de ce devis est trop grand.",
  PAS_UN_BROUILLON: "Ce devis est déjà signé : il ne se modifie plus.",
  CORRECTION: "Ce brouillon corrige un devis signé : il ne peut pas être supprimé.",
  STATUT_INCOMPATIBLE: "Ce n'est plus possible pour ce devis. Rechargez la liste.",
  STOCK_HORS_BORNES: "Quantité trop grande pour votre stock : l'accord n'a pas été enregistré.",
  DEVIS_CHANGE:
    "Le devis a changé depuis cet aperçu (modification ou nouveau taux). Relisez-le avant de signer : rien n'a été signé.",
  SIGNATURE_MANQUANTE: "Enregistrez d'abord votre signature.",
  TAUX_A_CONFIRMER: "Confirmez d'abord vos taux.",
  TVA_INDISPONIBLE: "Ce taux de TVA n'existe pas dans votre territoire. Choisissez-en un autre.",
  SANS_CLIENT: "Choisissez d'abord le client.",
  CLIENT_ANONYMISE: "Ce client a été anonymisé : sa fiche ne change plus et rien ne lui est envoyé.",
  SANS_LIGNE: "Ajoutez au moins une ligne.",
  IDENTITE_MANQUANTE: "Complétez d'abord les informations de votre entreprise.",
  PAS_ENVOYABLE: "Seul un devis signé peut être envoyé au client.",
  ENVOI_EN_COURS: "Un envoi de ce devis est déjà en cours. Attendez qu'il soit parti.",
  FACTURE_EXISTE: "Ce devis a une facture : il ne s'annule plus. Faites plutôt un avoir sur la facture.",
  DICTEE_INCOMPRISE: "Ardoxa n'a pas compris. Réessayez en citant les articles de votre catalogue.",
  DICTEE_EN_PAUSE: "La dictée est en pause jusqu'au mois prochain. Vous pouvez créer votre devis à la main.",
  DICTEE_INDISPONIBLE: "La dictée n'est pas disponible pour l'instant. Vous pouvez créer votre devis à la main.",
  TROP_LONG: "Enregistrement trop long : 5 minutes au plus.",
  PAS_UN_AUDIO: "Cet enregistrement n'a pas pu être lu. Réessayez.",
};
