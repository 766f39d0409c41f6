// Keeps the keyboard inside a dialog while it is shown: focus moves into it,
// Tab and Shift+Tab go round its controls, focus that leaves it is pulled
// back, Escape cancels it, and focus returns to what opened it on close.

import { type KeyboardEvent, type RefObject, useCallback, useEffect, useRef } from "react";
import { focusableIn, focusElement, focusInside } from "./focusable";

export interface FocusTrapOptions {
  /** Escape: cancels the dialog. Absent while it cannot be cancelled (something is being sent). */
  readonly onEscape?: (() => void) | undefined;
  /**
   * What takes the focus when the dialog opens. By default its first control
   * (else the dialog itself), unless the focus is already inside it.
   */
  readonly initialFocus?: RefObject<HTMLElement | null>;
}

/** Gives the dialog's `onKeyDown`; the dialog element is `box`. */
export function useFocusTrap(
  box: RefObject<HTMLElement | null>,
  options: FocusTrapOptions = {},
): (event: KeyboardEvent<HTMLElement>) => void {
  const onEscape = useRef(options.onEscape);
  onEscape.current = options.onEscape;
  const initial = options.initialFocus;

  useEffect(() => {
    const dialog = box.current;
    if (!dialog) return;
    const doc = dialog.ownerDocument;
    const opener =
      doc.activeElement instanceof HTMLElement && doc.activeElement !== doc.body ? doc.activeElement : null;
    const start = initial?.current;
    if (start) focusElement(start);
    else if (!focusInside(dialog)) focusElement(focusableIn(dialog)[0] ?? dialog);
    const keepInside = (event: FocusEvent) => {
      if (event.target instanceof Node && !dialog.contains(event.target)) {
        focusElement(focusableIn(dialog)[0] ?? dialog);
      }
    };
    doc.addEventListener("focusin", keepInside);
    return () => {
      doc.removeEventListener("focusin", keepInside);
      // Back to the opener, unless the dialog's own action took the user elsewhere.
      const active = doc.activeElement;
      const focusLeft = active === null || active === doc.body || dialog.contains(active) || !active.isConnected;
      if (opener?.isConnected && focusLeft) opener.focus();
    };
  }, [box, initial]);

  return useCallback(
    (event: KeyboardEvent<HTMLElement>) => {
      if (event.key === "Escape") {
        event.preventDefault();
        event.stopPropagation();
        onEscape.current?.();
        return;
      }
      const dialog = box.current;
      if (event.key !== "Tab" || !dialog) return;
      const controls = focusableIn(dialog);
      const first = controls[0];
      const last = controls.at(-1);
      const active = dialog.ownerDocument.activeElement;
      if (!first || !last) {
        event.preventDefault();
        return;
      }
      if (event.shiftKey && (active === first || active === dialog)) {
        event.preventDefault();
        last.focus();
      } else if (!event.shiftKey && active === last) {
        event.preventDefault();
        first.focus();
      }
    },
    [box],
  );
}
