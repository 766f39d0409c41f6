// "Étape N sur 6": identity 1, trade pack 2, taxes 3, accountant 4, memory 5,
// signature 6. Opened alone, the identity keeps its number; the taxes and the
// signature show none.

import { STEPS, type Step } from "./onboarding-state";

export function stepLine(step: Step, alone: boolean): string | null {
  if (alone && step !== "IDENTITY") return null;
  return `Étape ${STEPS.indexOf(step) + 1} sur ${STEPS.length}`;
}
