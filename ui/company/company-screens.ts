// The screens of the company domain.

import type { Screens } from "../core/frame/screen-props";
import { HomePlaceholder } from "./home/HomePlaceholder";
import { TeamView } from "./team/TeamView";

export const screens: Screens = {
  accueil: HomePlaceholder,
  equipe: TeamView,
};
