// The notice of a draft given up because its quote had been abandoned: the
// list then offers to keep it as a new draft, or to remove it.

import { draftStatusLine } from "../../core/store";

export const ABANDONED_NOTICE = draftStatusLine({
  state: "PAS_ENREGISTRE",
  problem: "BROUILLON_ABANDONNE",
  copyOf: null,
  dirty: true,
});
