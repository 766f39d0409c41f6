// The short state of a deposit invoice, as the links of a signed quote show it.

import type { QuoteTone } from "./quote-states";

const SHORT: Readonly<Record<string, { text: string; tone: QuoteTone }>> = {
  BROUILLON: { text: "Brouillon", tone: "neutral" },
  PAYEE: { text: "Payé", tone: "ok" },
  EN_RETARD: { text: "En retard", tone: "pending" },
  ANNULEE_PAR_AVOIR: { text: "Annulé par un avoir", tone: "neutral" },
  A_REMBOURSER: { text: "Trop payé : à rembourser", tone: "pending" },
};

export function depositStateLabel(state: string): { readonly text: string; readonly tone: QuoteTone } {
  return SHORT[state] ?? { text: "À payer", tone: "pending" };
}
