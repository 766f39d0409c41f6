// The texts of the settings menu and the accountant export.

export const settingsMenuTexts = {
  title: "Réglages",
  back: "Retour à l'accueil",
} as const;

export const accountantTexts = {
  title: "Pour mon comptable",
  intro: "Toutes vos pièces de la période, rangées dans un seul fichier à transmettre.",
  month: "Un mois",
  year: "Toute l'année",
  monthList: "Mois",
  yearList: "Année",
  folders: "Joindre les dossiers administratifs",
  foldersHelp: "Seulement si votre comptable en a besoin : ils alourdissent le fichier.",
  contentsTitle: "Ce que contient le fichier",
  contents:
    "Vos factures émises et reçues avec deux tableurs, le livre des recettes ou l'analyse d'activité, vos frais, et une page « Lisez-moi » qui signale ce qui manque. Les brouillons et les devis n'y sont pas.",
  download: "Télécharger",
  preparing: "Préparation… cela peut prendre une minute.",
  done: "Fichier téléchargé.",
  empty: "Une erreur est survenue. Réessayez.",
  tooBig: "Trop gros pour un seul fichier : exportez mois par mois, ou sans les dossiers administratifs.",
  busy: "Un export est déjà en cours.",
  back: "Retour à l'accueil",
} as const;
