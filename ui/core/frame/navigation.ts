// Navigation as a plain state model: the current view, the navigation counter
// and the two explicit return targets. Every function gives a new state.

import { type ViewName, type ViewRecord, view } from "./views";

export interface NavigationState {
  readonly view: ViewRecord;
  /** Incremented at every navigation; stale guards compare it. */
  readonly counter: number;
  /** Where a list's "Retour" brings the user back to: a client, a search or a request. */
  readonly contextReturn: ViewRecord | null;
  /** Views that, when reached, send the user back to the settings menu instead. */
  readonly settingsReturn: readonly ViewName[] | null;
}

/** Lists whose arrival is replaced by the context-return view. */
export const CONTEXT_RETURN_LISTS: readonly ViewName[] = [
  "devis",
  "factures",
  "dossiers",
  "missions",
  "documents",
  "recues",
];

/** Views whose arrival forgets the context return. */
const CONTEXT_RETURN_CLEARED_BY: readonly ViewName[] = ["accueil", "client", "recherche", "demandes"];

/** Views whose arrival forgets the settings-return set. */
const SETTINGS_RETURN_CLEARED_BY: readonly ViewName[] = ["accueil", "reglages"];

export function initialNavigation(first: ViewRecord = view("chargement")): NavigationState {
  return { view: first, counter: 0, contextReturn: null, settingsReturn: null };
}

/** Goes to a view record, applying the return rules in their order. */
export function navigate(state: NavigationState, target: ViewRecord): NavigationState {
  let shown = target;
  let settingsReturn = state.settingsReturn;
  let contextReturn = state.contextReturn;

  if (settingsReturn?.includes(shown.name)) {
    settingsReturn = null;
    shown = view("reglages");
  }
  if (SETTINGS_RETURN_CLEARED_BY.includes(shown.name)) settingsReturn = null;

  if (contextReturn && CONTEXT_RETURN_LISTS.includes(shown.name)) {
    shown = contextReturn;
    contextReturn = null;
  }
  if (CONTEXT_RETURN_CLEARED_BY.includes(shown.name)) contextReturn = null;

  return { view: shown, counter: state.counter + 1, contextReturn, settingsReturn };
}

/** After an opening made from a client, a search or a request. */
export function withContextReturn(state: NavigationState, context: ViewRecord): NavigationState {
  return { ...state, contextReturn: context };
}

/** After a settings-menu entry: reaching one of `names` lands back on the menu. */
export function withSettingsReturn(state: NavigationState, names: readonly ViewName[]): NavigationState {
  return { ...state, settingsReturn: names.length > 0 ? [...names] : null };
}

/** Sidebar and palette entries start afresh. */
export function withoutReturns(state: NavigationState): NavigationState {
  return { ...state, contextReturn: null, settingsReturn: null };
}

/**
 * Replaces the current view in place (a background completion refreshing what
 * is shown). Not a navigation: the counter and the return targets stay.
 */
export function patchCurrent(
  state: NavigationState,
  patch: (current: ViewRecord) => ViewRecord | null,
): NavigationState {
  const next = patch(state.view);
  return next && next !== state.view ? { ...state, view: next } : state;
}
