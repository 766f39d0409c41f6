// Puts the focus in the view after each navigation, once for every view: on
// the element it marks with `data-view-focus`, else on its main heading; when
// the user comes back to the very view record they left, on the control they
// left it from. A view that moved the focus itself keeps it. Views that load
// their code or data first get the focus as soon as their heading is drawn.

import { type ReactNode, useLayoutEffect, useRef } from "react";
import { focusElement, focusInside } from "./dialog/focusable";
import { type ControlClue, controlClue, findControl, viewStart } from "./view-focus";
import type { ViewRecord } from "./views";

export interface ViewFocusProps {
  /** The navigation counter: a new value is a new view shown. */
  readonly navigation: number;
  readonly record: ViewRecord;
  readonly children: ReactNode;
}

export function ViewFocus({ navigation, record, children }: ViewFocusProps) {
  const container = useRef<HTMLDivElement>(null);
  /** The control each view record was left from. */
  const leftFrom = useRef(new WeakMap<ViewRecord, ControlClue>());
  /** The control of the current view that had the focus last. */
  const lastControl = useRef<ControlClue | null>(null);
  const shown = useRef(record);

  // biome-ignore lint/correctness/useExhaustiveDependencies: runs once per navigation; the record goes with it
  useLayoutEffect(() => {
    const view = container.current;
    if (!view) return;
    // The record shown until now (patched in place since, maybe): the user left it.
    const previous = shown.current;
    if (previous !== record && lastControl.current) leftFrom.current.set(previous, lastControl.current);
    lastControl.current = null;
    const comingBack = leftFrom.current.get(record) ?? null;
    leftFrom.current.delete(record);

    let placed: HTMLElement | null = null;
    const place = (): boolean => {
      const inside = focusInside(view);
      // The view (or the user) moved the focus: leave it there.
      if (inside && inside !== placed) return true;
      const control = comingBack ? findControl(view, comingBack) : null;
      if (control) {
        control.focus();
        return true;
      }
      const start = placed ?? viewStart(view);
      if (start && start !== placed) {
        focusElement(start);
        placed = start;
      }
      // Coming back, the control may still be on its way (data being read).
      return placed !== null && comingBack === null;
    };
    if (place()) return;
    const watch = new MutationObserver(() => {
      if (place()) watch.disconnect();
    });
    watch.observe(view, { childList: true, subtree: true });
    return () => watch.disconnect();
  }, [navigation]);

  // After the navigation's effect: a patch in place changes the record without a navigation.
  useLayoutEffect(() => {
    shown.current = record;
  }, [record]);

  useLayoutEffect(() => {
    const view = container.current;
    if (!view) return;
    const remember = (event: FocusEvent) => {
      if (event.target instanceof HTMLElement) lastControl.current = controlClue(view, event.target);
    };
    view.addEventListener("focusin", remember);
    return () => view.removeEventListener("focusin", remember);
  }, []);

  return (
    <div ref={container} className="view-focus">
      {children}
    </div>
  );
}
