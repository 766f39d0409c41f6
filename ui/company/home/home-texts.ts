// The texts of the home, the points of the day and "Ce qui sera effacé".

export const homeTexts = {
  hello: (name: string) => `Bonjour ${name}`,
  offline: (time: string) => `Hors connexion — dernières infos du ${time}`,
  needsNetwork: "Il faut du réseau pour les autres écrans.",
  hide: "Masquer jusqu'à demain",
  allHidden: "Vos points du jour sont masqués jusqu'à demain.",
  seeAllPoints: "Voir mes points du jour",
  pointsTitle: "Mes points du jour",
  back: "Retour",
  calm: {
    upToDate: "Tout est à jour.",
    requests: (n: number) =>
      n === 0
        ? "Aucune nouvelle demande de client."
        : n === 1
          ? "1 nouvelle demande de client."
          : `${n} nouvelles demandes de client.`,
    invoices: (some: boolean) => (some ? "Une facture est à reprendre." : "Aucune facture à reprendre."),
    approvals: (n: number) =>
      n === 0
        ? "Rien n'attend votre accord."
        : n === 1
          ? "1 envoi attend votre accord."
          : `${n} envois attendent votre accord.`,
    next: "Pour continuer",
    newQuote: "Nouveau devis",
    dictate: "Dicter un devis",
    newClient: "Nouveau client",
  },
  exits: {
    search: "Chercher",
    searchPlaceholder: "Client, numéro ou montant",
    team: "Mon équipe",
    planning: "Mon planning",
    requests: "Demandes",
    quotes: "Mes devis",
    clients: "Mes clients",
    invoices: "Mes factures",
    analytics: "Analyse d'activité",
    expenses: "Mes frais",
    figures: "Mes chiffres",
    received: "Factures reçues",
    bank: "Ma banque",
    catalogue: "Mon catalogue",
    folders: "Dossiers administratifs",
    sign: "Signer un document",
    accountant: "Pour mon comptable",
    settings: "Réglages",
    feedback: "Faire un retour",
    signOut: "Me déconnecter",
  },
  erasure: {
    title: "Ce qui sera effacé",
    intro:
      "Ces fichiers anciens arrivent au bout de leur durée de conservation. Vos factures, avoirs et devis signés ne sont jamais effacés.",
    nothing: "Rien ne sera effacé prochainement.",
    on: (date: string) => `Effacement le ${date}`,
  },
  loading: "Chargement…",
} as const;
