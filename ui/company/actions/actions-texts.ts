// The texts of the approval screens: "À valider", the review and the adjustment.

import { FOLDER_LINK_MARKER } from "../../rules/records/email-records";

export const actionsTexts = {
  list: {
    title: "À valider",
    intro: "Rien ne part sans votre accord.",
    none: "Rien à valider pour l'instant.",
    prepareAgain: "Préparer à nouveau",
    backHome: "Retour à l'accueil",
  },
  review: {
    title: "Vérifier avant envoi",
    approve: "Valider et envoyer",
    nextSlot: "Proposer le créneau suivant",
    adjust: "Ajuster",
    ignore: "Ignorer",
    back: "Retour",
    linkGone: "Ce lien n'est plus valable : créez un nouveau lien depuis le dossier.",
    changed: "Ce texte a changé, relisez-le.",
    unavailable: "Impossible pour l'instant, réessayez.",
    alreadyDone: "Cette action a déjà été traitée.",
    slotTaken: "Ce créneau vient d'être pris.",
    newSlot: (slot: string) => `Nouveau créneau proposé : ${slot}. Relisez le texte.`,
    noSlotLeft: "Plus de créneau libre dans les 4 prochains mois. Relisez le texte.",
  },
  adjust: {
    title: "Ajuster le message",
    to: (address: string) => `Pour : ${address}`,
    subject: "Objet",
    text: "Texte",
    markerNote: `${FOLDER_LINK_MARKER} sera remplacé par l'adresse du lien au moment de l'envoi.`,
    markerOnce: `Gardez ${FOLDER_LINK_MARKER} une seule fois dans le texte : il sera remplacé par l'adresse du lien.`,
    save: "Enregistrer",
    back: "Retour",
  },
  loading: "Chargement…",
} as const;
