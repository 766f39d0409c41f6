// Sentences of the planning and outside calendars' error codes (context `planning`).

export const planningMessages: Readonly<Record<string, string>> = {
  ADRESSE_REFUSEE:
    "Cette adresse n'est pas une adresse d'agenda Google ou Outlook. Copiez l'adresse secrète donnée par votre agenda.",
  TROP_D_AGENDAS: "Vous avez déjà 3 agendas. Retirez-en un pour en ajouter un autre.",
  TROP_TOT: "Déjà actualisé il y a moins d'une minute.",
  INTROUVABLE: "Cet agenda a déjà été retiré. Rechargez la page.",
};
