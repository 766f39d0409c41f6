// The texts of the mission screens, in the trade pack's words where they
// name a mission (*mission* below is the default wording).

import type { MissionWording } from "../../rules/trade-packs/mission-wording";

const lower = (word: string) => word.toLocaleLowerCase("fr-FR");

export const missionTexts = {
  back: "Retour",
  loading: "Chargement…",
  saved: "Enregistré.",
  tabOpen: "En cours",
  noAssignee: "Personne d'assigné",
  toReview: "À regarder",
  plannedOn: "Prévu le ",
  reportsHeading: "Remontées",
  reportsNeedNetwork: "Il faut du réseau pour voir les envois.",
  prepareInvoice: "Préparer la facture",
  reopen: "Rouvrir",
  openFolder: "Ouvrir un dossier administratif",
  edit: "Modifier",
  cancelYes: "Oui, annuler",
  cancelNo: "Non, garder",
  panel: {
    status: "Statut",
    client: "Client",
    quote: "Devis",
    place: "Lieu",
    contact: "Contact",
    plannedDate: "Date prévue",
    schedule: "Horaire",
    assignees: "Salariés",
    steps: "Étapes",
    instructions: "Consignes",
  },
  form: {
    title: "Titre",
    client: "Client (facultatif)",
    noClient: "Aucun",
    place: "Lieu",
    contact: "Contact sur place",
    phone: "Téléphone",
    date: "Date prévue (facultative)",
    time: "Heure (facultative)",
    noTime: "Sans heure",
    duration: "Durée",
    lastDay: "Dernier jour (si plusieurs jours)",
    steps: "Étapes",
    step: (n: number) => `Étape ${n}`,
    removeStep: "Retirer",
    removeStepOf: (n: number) => `Retirer l'étape ${n}`,
    addStep: "Ajouter une étape",
    instructions: "Consignes",
    assignees: "Salariés",
    noFieldWorker: "Aucun salarié pour l'instant. Ajoutez-en dans « Mon équipe ».",
    save: "Enregistrer",
    editTitle: (title: string) => `Modifier : ${title}`,
    lastDayBeforeDate: "dernier jour avant la date prévue",
  },
} as const;

/** The words of the mission screens that depend on the trade pack. */
export function missionWords(w: MissionWording) {
  const one = lower(w.singular);
  return {
    /** "Terminés" / "Terminées": the tab of closed missions. */
    tabClosed: `${w.finished}s`,
    /** "Aucune mission terminée." */
    noneClosed: `${w.feminine ? "Aucune" : "Aucun"} ${one} ${lower(w.finished)}.`,
    /** "Marquer commencée", "Marquer terminée". */
    markStarted: `Marquer ${lower(w.started)}`,
    markFinished: `Marquer ${lower(w.finished)}`,
    /** "Annuler cette mission". */
    cancelLink: `Annuler ${w.feminine ? "cette" : "ce"} ${one}`,
    /** The question of the cancel link. */
    cancelQuestion: `Les salariés ne pourront plus rien y envoyer. Vous pourrez ${w.feminine ? "la" : "le"} rouvrir.`,
    /** "Retour à mes missions". */
    backToList: `Retour à ${lower(w.listTitle)}`,
  };
}
