// The sentences of the step controller and the titles of the steps.

import type { Step } from "./onboarding-state";

export const onboardingTexts = {
  failureTitle: "Votre installation",
  retry: "Réessayer",
  back: "Retour",
  later: "Plus tard",
  continue: "Continuer",
  stepTitles: {
    IDENTITY: "Votre entreprise",
    TRADE_PACK: "Votre métier",
    TAXES: "Vos taux",
    ACCOUNTANT: "Votre comptable",
    MEMORY: "Votre façon de travailler",
    SIGNATURE: "Votre signature",
  } satisfies Record<Step, string>,
} as const;
