// Sentences of the missions and field reports' error codes (context `missions`).

export const missionMessages: Readonly<Record<string, string>> = {
  FERMEE: "Cette fiche est close : rouvrez-la pour la modifier.",
  TRANSITION_INTERDITE: "Ce changement n'est plus possible : la fiche a changé entre-temps.",
  SALARIE_INVALIDE: "Un des salariés choisis n'est plus actif. Rechargez la liste.",
  LIEN_INVALIDE: "Ce client ou ce devis est introuvable.",
  TROP_GROS: "Fichier trop lourd.",
  TROP_LONG: "Vocal trop long : 2 minutes au plus.",
  PHOTO_TROP_GRANDE: "Photo trop grande.",
  FICHIER_INVALIDE: "Ce fichier n'a pas pu être envoyé.",
  TROP_D_ENVOIS: "Trop d'envois d'un coup, réessayez dans un moment.",
  DEJA_DECIDEE: "Cette carte a déjà été traitée. La fiche est à jour.",
  STATUT_IMPOSSIBLE: "Ce changement n'est plus possible : la fiche a changé entre-temps.",
  DEJA_RELANCE: "Un nouvel essai a déjà été demandé pour ce vocal.",
  PAS_EN_ECHEC: "Ce vocal est déjà en cours ou mis par écrit.",
};
