// The screens of the field domain.

import type { Screens } from "../core/frame/screen-props";
import { FieldListPlaceholder } from "./missions/FieldListPlaceholder";

export const screens: Screens = {
  terrain: FieldListPlaceholder,
};
