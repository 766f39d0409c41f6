// The sentences of the memory step ("Votre façon de travailler").

import type { WorkDay } from "../../../rules/vocabularies/company-habits";

/** A file as the messages name it: « name ». */
export const quoted = (name: string) => `« ${name} »`;

export const memoryTexts = {
  intro: "Trois questions pour que Ardoxa prépare des devis et des messages qui vous ressemblent. Tout est facultatif.",
  offersQuestion: "Que vendez-vous le plus souvent ?",
  offerLabel: "Prestation ou produit",
  offerPrice: "Prix habituel (€)",
  addRow: "Ajouter une ligne",
  daysQuestion: "Quand travaillez-vous ?",
  from: "De",
  to: "À",
  addressQuestion: "Comment parlez-vous à vos clients ?",
  vous: "Je les vouvoie",
  tu: "Je les tutoie",
  sober: "Ton sobre",
  warm: "Ton chaleureux",
  finish: "Terminer",
  later: "Plus tard",
  priceWithoutLabel: "Indiquez ce que vous vendez pour chaque prix saisi.",
  priceUnreadable: "Écrivez les prix en euros, par exemple 90 ou 90,50.",
  bothTimes: "Indiquez l'heure de début et l'heure de fin.",
  endAfterStart: "L'heure de fin doit suivre l'heure de début.",
  importButton: "Remplir à partir de 2 anciennes factures",
  reading: "Lecture de vos factures…",
  twoAtMost: "Deux factures au maximum : seules les deux premières sont lues.",
  tooHeavy: (name: string) => `${quoted(name)} est trop lourd (5 Mo maximum).`,
  notAnInvoice: (name: string) => `${quoted(name)} ne ressemble pas à une facture ou à un devis.`,
  unreadable: (name: string) => `Nous n'avons pas pu lire ${quoted(name)}.`,
  notAPdf: (name: string) => `${quoted(name)} n'est pas un PDF.`,
  budget: "L'assistant a atteint son budget du mois. Remplissez les questions ci-dessous.",
  unavailable: "La lecture des factures est indisponible pour le moment. Remplissez les questions ci-dessous.",
  proposed: "Proposé d'après vos factures. Vérifiez et corrigez avant de terminer.",
  days: {
    MON: "Lundi",
    TUE: "Mardi",
    WED: "Mercredi",
    THU: "Jeudi",
    FRI: "Vendredi",
    SAT: "Samedi",
    SUN: "Dimanche",
  } satisfies Record<WorkDay, string>,
} as const;
