// Where the focus goes when a view is shown: the element the view marks with
// `data-view-focus`, else its main heading (the first h1). A control the user
// left a view from is remembered by its place and its words, so that coming
// back to the very same view record (a "Rester", a "Retour" to the record one
// came from) finds it again in the view drawn anew.

import { focusableIn } from "./dialog/focusable";

/** The attribute a view puts on the element that takes the focus instead of its heading. */
export const VIEW_FOCUS_ATTRIBUTE = "data-view-focus";

/** A control of a view, found again by its rank among the view's controls and its words. */
export interface ControlClue {
  readonly rank: number;
  readonly words: string;
}

function wordsOf(element: HTMLElement): string {
  const label = element.getAttribute("aria-label") ?? element.textContent ?? "";
  const name = element.getAttribute("name") ?? "";
  return `${element.tagName}|${name}|${label.trim()}`;
}

/** The clue to a control of the view, or null when it is not one. */
export function controlClue(view: Element, control: HTMLElement): ControlClue | null {
  const rank = focusableIn(view).indexOf(control);
  return rank < 0 ? null : { rank, words: wordsOf(control) };
}

/** The control the clue points to in the view as it is now: same rank and words, else the first with the words. */
export function findControl(view: Element, clue: ControlClue): HTMLElement | null {
  const controls = focusableIn(view);
  const same = controls[clue.rank];
  if (same && wordsOf(same) === clue.words) return same;
  return controls.find((control) => wordsOf(control) === clue.words) ?? null;
}

/** The element that takes the focus when the view is shown, once it is drawn. */
export function viewStart(view: Element): HTMLElement | null {
  return view.querySelector<HTMLElement>(`[${VIEW_FOCUS_ATTRIBUTE}]`) ?? view.querySelector<HTMLElement>("h1");
}
