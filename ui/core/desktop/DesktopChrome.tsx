// The sidebar layout's additions around the view, as the page hands them to
// the frame: the sidebar, the command palette and its keyboard shortcut.

import { useMemo } from "react";
import { useFrame } from "../frame/frame-context";
import type { ShellChromeProps } from "../frame/shell-chrome";
import { CommandPalette } from "../palette/CommandPalette";
import { usePaletteShortcut } from "../palette/palette-shortcut";
import { Sidebar, useEntryClues } from "../sidebar/Sidebar";
import { currentPlatformText, shortcutLabel } from "../sidebar/shortcut-label";
import { chooseEntry } from "../sidebar/sidebar-entries";

export function DesktopChrome({ view, paletteOpen, setPaletteOpen, feedbackOpen, paletteEntries }: ShellChromeProps) {
  const frame = useFrame();
  const clues = useEntryClues();
  const shortcut = useMemo(() => shortcutLabel(currentPlatformText()), []);
  usePaletteShortcut(() => setPaletteOpen(true), feedbackOpen);
  return (
    <>
      <Sidebar
        viewName={view.name}
        shortcut={shortcut}
        onSearch={() => setPaletteOpen(true)}
        onChoose={(entry) => {
          setPaletteOpen(false);
          chooseEntry(entry.id, frame);
        }}
      />
      {paletteOpen && <CommandPalette entries={paletteEntries} clues={clues} onClose={() => setPaletteOpen(false)} />}
    </>
  );
}
