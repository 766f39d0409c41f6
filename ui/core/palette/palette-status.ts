// The status line under the palette's list: at most one sentence, the first
// that applies.

import type { SearchRun } from "../search/use-debounced-search";

export const paletteStatusTexts = {
  offline: "La recherche demande du réseau.",
  failed: "Recherche impossible pour l'instant.",
  running: "Recherche…",
  nothing: (text: string) => `Rien trouvé pour « ${text} ».`,
  tooShort: "Tapez au moins 2 lettres, ou un chiffre.",
} as const;

export interface PaletteStatusClues {
  readonly offline: boolean;
  readonly text: string;
  /** The text is a search query. */
  readonly searchable: boolean;
  readonly run: SearchRun;
  /** At least one action matches the text. */
  readonly actionsMatch: boolean;
}

export function paletteStatus({ offline, text, searchable, run, actionsMatch }: PaletteStatusClues): string | null {
  const trimmed = text.trim();
  if (offline && trimmed !== "") return paletteStatusTexts.offline;
  if (run.status === "failed") return paletteStatusTexts.failed;
  if (run.status === "running") return paletteStatusTexts.running;
  if (run.status === "done" && run.groups.length === 0 && !actionsMatch) return paletteStatusTexts.nothing(trimmed);
  if (trimmed !== "" && !searchable && !actionsMatch) return paletteStatusTexts.tooShort;
  return null;
}
