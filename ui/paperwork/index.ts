// The paperwork domain: administrative folders, documents to sign and the
// PDF viewer they share (`pdf/`).

import { defineDomain } from "../core/frame/domain";

export const paperwork = defineDomain({
  name: "paperwork",
  views: [],
});
