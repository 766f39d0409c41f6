// What the sidebar layout adds around the view: the sidebar and the command
// palette. They live above the frame (ui/core/sidebar/, ui/core/palette/);
// the page hands them to the frame, which shows them while the layout is
// `shell` and gives them what they need of its state.

import type { ComponentType } from "react";
import type { PaletteEntry } from "./domain";
import type { ViewRecord } from "./views";

export interface ShellChromeProps {
  /** The view shown: the sidebar marks its entry. */
  readonly view: ViewRecord;
  readonly paletteOpen: boolean;
  /** Opening is refused while the feedback dialog is open. */
  setPaletteOpen(open: boolean): void;
  readonly feedbackOpen: boolean;
  /** The domains' palette entries, in the domains' order. */
  readonly paletteEntries: readonly PaletteEntry[];
}

export type ShellChrome = ComponentType<ShellChromeProps>;
