// The texts of the catalogue screens: the list, the item's sheet, stock
// entries, the history and the take-over of onboarding services.

export const listTexts = {
  current: "Mon catalogue",
  withdrawn: "Articles retirés",
  search: "Rechercher…",
  emptyCurrent: "Votre catalogue est vide. Ajoutez ce que vous vendez : articles en stock et prestations.",
  emptyWithdrawn: "Aucun article retiré.",
  noMatch: (text: string) => `Rien ne correspond à « ${text} ».`,
  takeOver: (count: number) => (count === 1 ? "Reprendre ma prestation" : `Reprendre mes ${count} prestations`),
  add: "Ajouter",
  showWithdrawn: "Voir les articles retirés",
  showCurrent: "Revenir au catalogue",
  home: "Retour à l'accueil",
  exclTax: " HT",
  service: (unitSingular: string) => `Prestation · ${unitSingular}`,
} as const;

export const sheetTexts = {
  newTitle: "Ajouter au catalogue",
  stock: "Stock",
  stockLine: (physical: string, reserved: string) => `En stock ${physical} · Réservé ${reserved}`,
  reception: "Réception",
  recount: "J'ai recompté",
  history: "Historique",
  kind: "Qu'est-ce que c'est ?",
  article: "Un article compté en stock",
  service: "Une prestation (main-d'œuvre, forfait…)",
  label: "Nom",
  reference: "Référence (facultatif)",
  unit: "Unité",
  frozen: "Du stock est déjà enregistré : le type et l'unité ne changent plus.",
  price: "Prix de vente HT (€)",
  per: (unitSingular: string) => ` par ${unitSingular}`,
  vat: "TVA",
  vatPending: "Taux à choisir",
  vatUnconfirmed: "Taux de la métropole, en attendant que vous confirmiez vos taux.",
  purchase: "Prix d'achat HT (€, facultatif)",
  purchaseHelp: "Pour calculer ce que vous gagnez. Jamais montré à votre équipe.",
  requestLink: "Visible sur mon lien de demande",
  requestLinkHelp: "Vos clients peuvent le cocher sur votre page de demande. Le prix n'y est jamais montré.",
  restock: "Délai pour en recevoir (jours, facultatif)",
  duration: "Durée habituelle",
  durationFor: (unitSingular: string) => ` pour 1 ${unitSingular}`,
  optional: " (facultatif)",
  durationHelp: "Sert à proposer un créneau libre à vos clients.",
  durationEmpty: "Durée habituelle d'un rendez-vous",
  save: "Enregistrer",
  withdraw: "Retirer du catalogue",
  restore: "Remettre dans le catalogue",
  back: "Retour",
  added: "Ajouté au catalogue.",
  saved: "Enregistré.",
} as const;

/** The sheet's checks before saving, in the order they are made. */
export const sheetChecks = {
  noName: "Donnez un nom.",
  badPrice: "Écrivez les prix en euros, par exemple 90 ou 14,90.",
  priceTooHigh: "Un prix ne peut pas dépasser 1 000 000 €.",
  noVat: "Choisissez le taux de TVA.",
  badDelay: "Le délai pour en recevoir s'écrit en jours, de 0 à 120.",
} as const;

export const stockTexts = {
  available: (quantity: string) => `Disponible : ${quantity}`,
  soldOut: "Épuisé",
  toOrder: (quantity: string) => `À commander : ${quantity}`,
  toCheck: "Stock à vérifier",
} as const;

export const entryTexts = {
  receptionTitle: "Réception",
  recountTitle: "J'ai recompté",
  received: "Combien en avez-vous reçu ?",
  counted: "Combien en avez-vous vraiment ?",
  recorded: (quantity: string) => `Enregistré aujourd'hui : ${quantity}`,
  difference: (signed: string) => `Écart : ${signed}`,
  note: "Note (facultatif)",
  save: "Enregistrer",
  back: "Retour",
  wholeUnits: "Cette unité se compte en nombres entiers.",
  badQuantity: "Écrivez une quantité, par exemple 10 ou 12,5.",
} as const;

export const historyTexts = {
  title: "Historique",
  empty: "Aucun mouvement pour l'instant.",
  back: "Retour",
} as const;

export const takeOverTexts = {
  title: "Reprendre mes prestations",
  intro: "D'après votre façon de travailler. Décochez ce que vous ne voulez pas garder.",
  withoutPrice: " — sans prix (0 €, à compléter ensuite)",
  save: "Enregistrer",
  back: "Retour",
  done: "Prestations ajoutées.",
} as const;
