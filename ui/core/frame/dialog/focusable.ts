// What can take the keyboard's focus inside a part of the page, in Tab order
// as far as it matters here (document order; of a group of radio buttons,
// only the checked one, or the first when none is).

const FOCUSABLE = [
  "a[href]",
  "button:not(:disabled)",
  "input:not(:disabled)",
  "select:not(:disabled)",
  "textarea:not(:disabled)",
  '[tabindex]:not([tabindex="-1"])',
].join(", ");

function takesTab(element: HTMLElement, root: ParentNode): boolean {
  if (element.hidden || element.closest("[hidden], [inert]")) return false;
  if (!(element instanceof HTMLInputElement) || element.type !== "radio" || element.checked) return true;
  const group = [...root.querySelectorAll<HTMLInputElement>(`input[type="radio"]`)].filter(
    (radio) => radio.name === element.name && radio.form === element.form && !radio.disabled,
  );
  return !group.some((radio) => radio.checked) && group[0] === element;
}

/** The elements of `root` that Tab reaches. */
export function focusableIn(root: ParentNode): HTMLElement[] {
  return [...root.querySelectorAll<HTMLElement>(FOCUSABLE)].filter((element) => takesTab(element, root));
}

/** The element that has the focus, when it is inside `root`. */
export function focusInside(root: Element): HTMLElement | null {
  const active = root.ownerDocument.activeElement;
  return active instanceof HTMLElement && active !== root && root.contains(active) ? active : null;
}

/** Focuses an element that may not take the focus by itself (a heading), without adding it to Tab order. */
export function focusElement(element: HTMLElement): void {
  if (!element.hasAttribute("tabindex") && !element.matches(FOCUSABLE)) element.tabIndex = -1;
  element.focus();
}
