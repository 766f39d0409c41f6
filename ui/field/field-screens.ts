// The screens of the field domain.

import type { Screens } from "../core/frame/screen-props";
import { FieldListView } from "./missions/FieldListView";
import { FieldMissionView } from "./missions/FieldMissionView";
import { MissionFormView } from "./missions/MissionFormView";
import { MissionListView } from "./missions/MissionListView";
import { MissionView } from "./missions/MissionView";

export const screens: Screens = {
  terrain: FieldListView,
  "terrain-mission": FieldMissionView,
  missions: MissionListView,
  mission: MissionView,
  "mission-form": MissionFormView,
};
