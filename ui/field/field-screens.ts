// The screens of the field domain.

import type { Screens } from "../core/frame/screen-props";
import { FieldListPlaceholder } from "./missions/FieldListPlaceholder";
import { InboundAddressView } from "./requests/InboundAddressView";
import { ReplyEditorView } from "./requests/ReplyEditorView";
import { RequestLinkView } from "./requests/RequestLinkView";
import { RequestsListView } from "./requests/RequestsListView";
import { RequestView } from "./requests/RequestView";

export const screens: Screens = {
  terrain: FieldListPlaceholder,
  demandes: RequestsListView,
  demande: RequestView,
  "reponse-demande": ReplyEditorView,
  "lien-demande": RequestLinkView,
  "adresse-transfert": InboundAddressView,
};
