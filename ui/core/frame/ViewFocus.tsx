// Puts the focus in the view after each navigation, once for every view: on
// the element it marks with `data-view-focus`, else on its main heading; when
// the user comes back to the very view record they left, on the control they
// left it from. A view that moved the focus itself keeps it. Views that load
// their code or data first get the focus as soon as their heading is drawn.
// A view left from a control outside it (the sidebar's entries) gets the focus
// back on that control when the user comes back to it.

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
  /** The control each view record was left from: one of the view's, or one outside (the sidebar's). */
  const leftFrom = useRef(new WeakMap<ViewRecord, ControlClue>());
  const leftFromOutside = useRef(new WeakMap<ViewRecord, HTMLElement>());
  const shown = useRef(record);
  const rendered = useRef(navigation);

  // The first render of a new navigation, before the new view is drawn and
  // before its own effects move the focus: the focus is still where the user
  // left the previous view from.
  if (rendered.current !== navigation) {
    rendered.current = navigation;
    const previous = shown.current;
    const view = container.current;
    const active = typeof document === "undefined" ? null : document.activeElement;
    if (view && previous !== record && active instanceof HTMLElement && active !== document.body) {
      if (view.contains(active)) {
        const clue = controlClue(view, active);
        if (clue) leftFrom.current.set(previous, clue);
      } else {
        leftFromOutside.current.set(previous, active);
      }
    }
  }

  // biome-ignore lint/correctness/useExhaustiveDependencies: runs once per navigation; the record goes with it
  useLayoutEffect(() => {
    const view = container.current;
    if (!view) return;
    const comingBack = leftFrom.current.get(record) ?? null;
    leftFrom.current.delete(record);
    const outsideControl = leftFromOutside.current.get(record) ?? null;
    leftFromOutside.current.delete(record);
    if (outsideControl?.isConnected && !outsideControl.hasAttribute("disabled")) {
      outsideControl.focus();
      return;
    }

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

  return (
    <div ref={container} className="view-focus">
      {children}
    </div>
  );
}
