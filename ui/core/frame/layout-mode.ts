// Which page layout a view gets: the sidebar layout, the sign-in page or the narrow column.

import type { RootLayout } from "./root-settings";
import type { ViewRecord } from "./views";

export type LayoutMode = "shell" | "entry" | "column";

/** Below this window width the sidebar layout gives way to full pages. */
export const SHELL_MIN_WIDTH = 1024;

const ENTRY_VIEWS = new Set(["connexion", "inscription", "code-acces"]);
const NEVER_SHELL = new Set(["chargement", "connexion", "inscription", "code-acces", "terrain", "terrain-mission"]);

export interface LayoutClues {
  readonly layout: RootLayout;
  /** The window is at least {@link SHELL_MIN_WIDTH} wide. */
  readonly wide: boolean;
  readonly role: string | null;
  readonly view: ViewRecord;
}

function isFullOnboarding(record: ViewRecord): boolean {
  return record.name === "parcours" && !record.params.only;
}

export function layoutMode({ layout, wide, role, view }: LayoutClues): LayoutMode {
  const full = isFullOnboarding(view);
  if (layout === "desktop" && wide && role === "ADMIN" && !NEVER_SHELL.has(view.name) && !full) return "shell";
  if (ENTRY_VIEWS.has(view.name) || full) return "entry";
  return "column";
}
