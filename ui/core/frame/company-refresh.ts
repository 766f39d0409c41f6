// After an owner leaves the company's settings, the frame reads the company
// data again: the profile and trade pack, the micro settings, the e-invoicing flag.

import type { ViewName } from "./views";

export const COMPANY_SETTINGS_VIEWS: readonly ViewName[] = [
  "parcours",
  "recues-reglage",
  "reglages-devis",
  "reglages-factures",
  "planning-reglages",
  "lien-demande",
  "adresse-transfert",
  "listes-pieces",
];

export function leavesCompanySettings(from: ViewName, to: ViewName): boolean {
  return COMPANY_SETTINGS_VIEWS.includes(from) && !COMPANY_SETTINGS_VIEWS.includes(to);
}

/** E-invoicing counts as connected in these states. */
export function einvoicingConnected(status: unknown): boolean {
  const state = (status as { state?: unknown } | null | undefined)?.state;
  return state === "ACTIF" || state === "A_RECONNECTER";
}
