// How a quote's display state reads, with its tone: in the list here and in
// the signing views.

import { shortDate } from "../../rules/dates/date-texts";

export type QuoteTone = "neutral" | "pending" | "ok";

export interface StateLabel {
  readonly text: string;
  readonly tone: QuoteTone;
}

const LABELS: Readonly<Record<string, StateLabel>> = {
  BROUILLON: { text: "Brouillon", tone: "neutral" },
  EN_ATTENTE: { text: "Signé, en attente du client", tone: "pending" },
  ACCEPTE: { text: "Accepté", tone: "ok" },
  REFUSE: { text: "Refusé", tone: "neutral" },
  REMPLACE: { text: "Remplacé", tone: "neutral" },
  ANNULE: { text: "Annulé", tone: "neutral" },
};

/** "Expiré le JJ/MM/AAAA" (or "Expiré" without a date) for `EXPIRE`; the table's label otherwise. */
export function displayStateLabel(state: string, validUntil: string | null): StateLabel {
  if (state === "EXPIRE") {
    return { text: validUntil ? `Expiré le ${shortDate(validUntil)}` : "Expiré", tone: "neutral" };
  }
  return LABELS[state] ?? { text: state, tone: "neutral" };
}
