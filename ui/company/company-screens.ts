// The screens of the company domain.

import type { Screens } from "../core/frame/screen-props";
import { ActionListView } from "./actions/ActionListView";
import { AdjustView } from "./actions/AdjustView";
import { ReviewView } from "./actions/ReviewView";
import { ErasureListView } from "./home/ErasureListView";
import { HomeView } from "./home/HomeView";
import { PointsView } from "./home/PointsView";
import { TeamView } from "./team/TeamView";

export const screens: Screens = {
  accueil: HomeView,
  "mes-points": PointsView,
  "a-effacer": ErasureListView,
  equipe: TeamView,
  actions: ActionListView,
  verifier: ReviewView,
  ajuster: AdjustView,
};
