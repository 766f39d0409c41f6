// The view table's screens: the component each view name shows. A view
// without one shows its placeholder page (title and "Retour"). To add a
// screen, import it here under its view name (see docs/frame.md).

import { PairingView } from "../session/PairingView";
import { SignInView } from "../session/SignInView";
import { SignOutView } from "../session/SignOutView";
import { SignUpView } from "../session/SignUpView";
import { TeamView } from "../session/TeamView";
import { AccountantExportView } from "../settings/AccountantExportView";
import { SettingsMenu } from "../settings/SettingsMenu";
import { FieldListPlaceholder } from "./FieldListPlaceholder";
import { HomePlaceholder } from "./HomePlaceholder";
import type { Screens } from "./screen-props";

export const SCREENS: Screens = {
  connexion: SignInView,
  inscription: SignUpView,
  "code-acces": PairingView,
  deconnexion: SignOutView,
  equipe: TeamView,
  reglages: SettingsMenu,
  comptable: AccountantExportView,
  accueil: HomePlaceholder,
  terrain: FieldListPlaceholder,
};
