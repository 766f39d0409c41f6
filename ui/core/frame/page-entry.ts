// Page entry rules: find #root, ask for persistent storage, mount the frame.
import type { RootSettings } from "./root-settings";

export const ROOT_MISSING = "Élément #root introuvable";

export function mountPage(
  doc: Document,
  mount: (root: HTMLElement, settings: RootSettings) => void,
  settings: RootSettings,
): void {
  const root = doc.getElementById("root");
  if (!root) throw new Error(ROOT_MISSING);
  // The web view may not offer the call at all; its answer is ignored.
  const storage = doc.defaultView?.navigator?.storage;
  if (storage && typeof storage.persist === "function") {
    storage.persist().catch(() => undefined);
  }
  mount(root, settings);
}
