// Sentences of electronic invoicing and received invoices (context `recues`).

export const receivedInvoiceMessages: Readonly<Record<string, string>> = {
  PAS_REFUSE: "Cette déclaration est déjà repartie.",
  FRANCHISE_TVA: "Vous ne facturez pas la TVA : rien à préciser.",
  TAUX_A_CONFIRMER: "Confirmez d'abord vos taux.",
  DEJA_ACTIVE_AILLEURS:
    "Cette entreprise est déjà activée dans Ardoxa, sur un autre compte. Contactez-nous si ce n'est pas vous.",
  ACTIVATION_EN_COURS:
    "Une activation est déjà en cours : terminez-la dans la page ouverte, ou réessayez dans 10 minutes.",
  TROP_D_ESSAIS: "Trop d'essais aujourd'hui. Réessayez demain.",
  PLAFOND_DU_JOUR: "Trop d'activations aujourd'hui chez Ardoxa. Réessayez demain.",
  DEJA_ACTIVE: "Vos factures électroniques sont déjà activées.",
  SIRET_A_COMPLETER: "Vérifiez d'abord le SIRET de votre entreprise.",
  SIRET_CHANGE: "Le SIRET de votre entreprise a changé depuis l'activation. Contactez-nous pour brancher le nouveau.",
  EMAIL_A_CONFIRMER: "Confirmez d'abord votre adresse email.",
  INDISPONIBLE: "Les factures électroniques ne sont pas disponibles pour l'instant.",
  TROP_TOT: "Déjà actualisé il y a moins d'une minute.",
  AUCUN_BRANCHEMENT: "Activez d'abord vos factures électroniques.",
  A_RECONNECTER: "Votre accès à la plateforme officielle a expiré : reconnectez-vous.",
  PLATEFORME_INDISPONIBLE: "La plateforme officielle ne répond pas. Réessayez dans quelques minutes.",
  OCCUPE: "Une actualisation est en cours. Réessayez dans un instant.",
  FILE_INDISPONIBLE: "Ardoxa ne peut pas envoyer pour l'instant : rien n'est parti. Réessayez dans un instant.",
  EN_COURS: "Un envoi est déjà en cours pour cette facture.",
  NON_PERMIS: "Ce n'est plus possible pour cette facture. Rechargez la liste.",
  TROP_TARD: "Trop tard, c'est déjà parti.",
};
