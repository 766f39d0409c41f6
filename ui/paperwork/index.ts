// The paperwork domain: administrative folders, documents to sign and the
// PDF viewer they share (`pdf/`).

import { defineDomain } from "../core/frame/domain";
import { view } from "../core/frame/views";

export const paperwork = defineDomain({
  name: "paperwork",
  views: [],
  palette: [
    {
      id: "nouveau-dossier",
      label: "Nouveau dossier administratif",
      open: (frame) => frame.navigate(view("dossier-nouveau", { clientId: null, missionId: null, back: "dossiers" })),
    },
  ],
});
