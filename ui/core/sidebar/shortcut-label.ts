// The palette's keyboard shortcut as the sidebar names it: ⌘K on Apple
// systems, Ctrl K elsewhere.

/** "⌘K" when the platform text names a Mac, an iPhone or an iPad, otherwise "Ctrl K". */
export function shortcutLabel(platformText: string): string {
  return /Mac|iPhone|iPad/.test(platformText) ? "⌘K" : "Ctrl K";
}

/** The page's platform text: the browser's platform, else its user agent. */
export function currentPlatformText(nav: Navigator = navigator): string {
  return nav.platform || nav.userAgent || "";
}
