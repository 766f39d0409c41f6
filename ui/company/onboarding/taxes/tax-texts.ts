// The sentences of the tax step ("Vos taux").

import type { Tax } from "../../../rules/taxes/tax-codes";

export const taxTexts = {
  territory: "Où exercez-vous ?",
  territoryNote: "Guadeloupe, Martinique, Guyane, Mayotte : bientôt disponible.",
  micro: "Êtes-vous micro-entrepreneur ?",
  activity: "Quelle est votre activité ?",
  servicesToo: "Faites-vous aussi des prestations de services ?",
  goodsToo: "Vendez-vous aussi des marchandises ?",
  rhythm: "Vous déclarez votre chiffre d'affaires à l'URSSAF…",
  category: "Vous êtes plutôt…",
  incomeTax: "Payez-vous votre impôt sur le revenu en même temps que vos cotisations ?",
  activityStart: "Date de début d'activité",
  optional: " (facultatif)",
  vat: "Facturez-vous la TVA à vos clients ?",
  yes: "Oui",
  no: "Non",
  showRates: "Voir mes taux",
  answerEach: "Répondez à chaque question.",
  later: "Je confirmerai plus tard",
  reasons: {
    VAT_UNKNOWN:
      "Sans savoir si vous facturez la TVA, nous ne pouvons pas afficher vos taux. Demandez à votre comptable ou à l'URSSAF, puis revenez ici.",
    NO_RATES_FOR_TERRITORY: "Les taux de ce territoire seront bientôt disponibles.",
    ACTIVITY_START_REQUIRED:
      "Indiquez la date de début de votre activité : à La Réunion, vos cotisations en dépendent.",
  } as Readonly<Record<string, string>>,
  ratesIntro: "Voici les taux qui s'appliquent à vous. Ils viennent des sites officiels.",
  corsica: "Les taux propres à la Corse ne sont pas encore gérés.",
  noRow: "Aucun taux à appliquer pour l'instant : vous ne facturez pas la TVA et vous n'êtes pas micro-entrepreneur.",
  ofTurnover: " de votre chiffre d'affaires",
  verifiedOn: "Vérifié le ",
  officialSource: "Voir la source officielle",
  confirm: "Je confirme ces taux",
  correct: "Corriger mes réponses",
  taxLabels: {
    URSSAF_MICRO: "Cotisations sociales",
    CFP_MICRO: "Formation professionnelle",
    VL_MICRO: "Impôt sur le revenu payé avec les cotisations",
    TVA: "TVA",
  } satisfies Record<Tax, string>,
} as const;
