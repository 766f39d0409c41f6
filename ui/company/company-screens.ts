// The screens of the company domain.

import type { Screens } from "../core/frame/screen-props";
import { ActionListView } from "./actions/ActionListView";
import { AdjustView } from "./actions/AdjustView";
import { ReviewView } from "./actions/ReviewView";
import { ErasureListView } from "./home/ErasureListView";
import { HomeView } from "./home/HomeView";
import { PointsView } from "./home/PointsView";
import { OnboardingView } from "./onboarding/OnboardingView";
import { TeamView } from "./team/TeamView";

export const screens: Screens = {
  accueil: HomeView,
  "mes-points": PointsView,
  "a-effacer": ErasureListView,
  equipe: TeamView,
  parcours: OnboardingView,
  actions: ActionListView,
  verifier: ReviewView,
  ajuster: AdjustView,
};
