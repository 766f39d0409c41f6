// The screens of the field domain.

import type { Screens } from "../core/frame/screen-props";
import { FieldListView } from "./missions/FieldListView";
import { FieldMissionView } from "./missions/FieldMissionView";
import { MissionFormView } from "./missions/MissionFormView";
import { MissionListView } from "./missions/MissionListView";
import { MissionView } from "./missions/MissionView";
import { InboundAddressView } from "./requests/InboundAddressView";
import { ReplyEditorView } from "./requests/ReplyEditorView";
import { RequestLinkView } from "./requests/RequestLinkView";
import { RequestsListView } from "./requests/RequestsListView";
import { RequestView } from "./requests/RequestView";

export const screens: Screens = {
  terrain: FieldListView,
  "terrain-mission": FieldMissionView,
  missions: MissionListView,
  mission: MissionView,
  "mission-form": MissionFormView,
  demandes: RequestsListView,
  demande: RequestView,
  "reponse-demande": ReplyEditorView,
  "lien-demande": RequestLinkView,
  "adresse-transfert": InboundAddressView,
};
