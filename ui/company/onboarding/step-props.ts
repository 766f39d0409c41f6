// What the step controller gives each step's screen.

import type { OnboardingState } from "./onboarding-state";

export interface StepProps {
  readonly state: OnboardingState;
  /** "Étape N sur 6", or null when the step shows none. */
  readonly line: string | null;
  /** Opened alone (from the settings or another screen) rather than in the walk. */
  readonly alone: boolean;
  /** The step is saved or put off: the controller goes on. */
  readonly onDone: () => void;
  /** "Retour" of a step opened alone: leaves without saving. */
  readonly onLeave: () => void;
}
