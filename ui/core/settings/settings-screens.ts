// The screens of the settings views.

import type { Screens } from "../frame/screen-props";
import { AccountantExportView } from "./AccountantExportView";
import { SettingsMenu } from "./SettingsMenu";

export const screens: Screens = {
  reglages: SettingsMenu,
  comptable: AccountantExportView,
};
