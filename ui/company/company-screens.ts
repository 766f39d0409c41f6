// The screens of the company domain.

import type { Screens } from "../core/frame/screen-props";
import { HomePlaceholder } from "./home/HomePlaceholder";
import { OnboardingView } from "./onboarding/OnboardingView";
import { TeamView } from "./team/TeamView";

export const screens: Screens = {
  accueil: HomePlaceholder,
  equipe: TeamView,
  parcours: OnboardingView,
};
