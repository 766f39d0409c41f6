// The texts of the quote screens: the list "Mes devis", the editor and the
// quote settings.

export const listTexts = {
  title: "Mes devis",
  localEntry: "Brouillon sur cet appareil",
  unnumbered: "Brouillon",
  noClient: "Sans client",
  separator: " · ",
  inclTax: " TTC",
  keepAsNew: "Le garder comme nouveau brouillon",
  remove: "Supprimer",
  empty: "Aucun devis pour l'instant. Votre premier devis prend deux minutes.",
  newQuote: "Nouveau devis",
  dictate: "Dicter un devis",
  dictateOffline: "Il faut du réseau pour dicter un devis.",
  settings: "Réglages des devis",
  home: "Retour à l'accueil",
} as const;

export const editorTexts = {
  titleOf: (number: string) => `Devis ${number}`,
  newTitle: "Nouveau devis",
  dictation: {
    title: "Préparé depuis votre dictée",
    intro: "Brouillon préparé depuis votre dictée. Vérifiez les quantités ; les prix viennent de votre catalogue.",
    oneUnmatched: "1 ligne n'a pas été trouvée dans votre catalogue : son prix est à compléter.",
    unmatched: (count: number) =>
      `${count} lignes n'ont pas été trouvées dans votre catalogue : leur prix est à compléter.`,
    clientHeard: (name: string) => `Client entendu : « ${name} ». Choisissez-le ou créez-le.`,
    heard: "Ce que Ardoxa a entendu",
  },
  clientSection: "Client et lieu",
  client: "Client",
  chooseClient: "Choisir un client",
  newClient: "+ Nouveau client",
  newClientOffline: "Il faut du réseau pour créer un client.",
  site: "Lieu de l'intervention (facultatif)",
  sitePlaceholder: "Même adresse que le client",
  linesSection: "Ce que vous proposez",
  noLines: "Aucune ligne pour l'instant.",
  lineTitle: (position: number) => `Ligne ${position}`,
  label: "Désignation",
  zeroPrice: "0 € — à vérifier",
  quantity: "Quantité",
  unit: "Unité",
  price: "Prix HT (€)",
  vat: "TVA",
  remove: "Retirer",
  addFromCatalogue: "+ Ajouter depuis mon catalogue",
  addFree: "+ Ligne libre",
  catalogue: {
    title: "Mon catalogue",
    search: "Rechercher dans mon catalogue",
    placeholder: "Rechercher…",
    empty: "Votre catalogue est vide. Ajoutez une ligne libre.",
    exclTax: " HT",
    close: "Fermer",
  },
  totalsSection: "Totaux",
  conditionsSection: "Conditions",
  validity: "Validité (jours)",
  deposit: "Acompte",
  note: "Note pour le client (facultatif)",
  seeAndSign: "Voir et signer",
  signOffline: "Il faut du réseau pour signer.",
  backToQuotes: "Retour à mes devis",
  backToRequest: "Retour à la demande",
  discard: "Supprimer ce brouillon",
  discardQuestion: "Supprimer ce brouillon ? Il ne pourra pas être retrouvé.",
  discardYes: "Oui, supprimer",
  discardNo: "Non, le garder",
  discarded: "Brouillon supprimé.",
  fixLines: "Complétez ou retirez les lignes signalées.",
  discardOffline: "Il faut du réseau pour abandonner un brouillon.",
} as const;

/** The save status line of the editor. */
export const SAVE_STATUS_TEXTS = {
  saved: "Brouillon enregistré.",
  saving: "Enregistrement…",
  incomplete: "À compléter avant d'enregistrer.",
  error: "Pas encore enregistré.",
  local: "Enregistré sur l'appareil — sera envoyé au retour du réseau.",
} as const;

export type SaveStatus = keyof typeof SAVE_STATUS_TEXTS;

export const settingsTexts = {
  title: "Réglages des devis",
  validity: "Validité d'un devis (jours)",
  deposit: "Acompte demandé",
  paymentTerms: "Conditions de paiement",
  freeQuote: "Écrire « Devis gratuit » sur mes devis",
  insuranceTitle: "Assurance professionnelle (facultatif)",
  insuranceHelp: "Affichée sur vos devis si vous la remplissez. Obligatoire pour certains métiers du bâtiment.",
  insurer: "Assureur",
  policy: "Numéro de contrat",
  area: "Zone couverte",
  areaPlaceholder: "Par exemple : France métropolitaine",
  save: "Enregistrer",
  saved: "Réglages enregistrés.",
  back: "Retour",
} as const;
