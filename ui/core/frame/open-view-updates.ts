// How a fresh quote, invoice or catalogue item, read again in the background
// or returned by a scheduled task, updates the view that shows it. Such a
// patch is not a navigation.

import type { FreshRecord } from "../scheduled";
import { invoiceViewFor } from "../scheduled";
import type { ViewRecord } from "./views";

function idOf(record: unknown): unknown {
  return typeof record === "object" && record !== null ? (record as { id?: unknown }).id : undefined;
}

/** The view showing the invoice `id`, if the current one does. */
function showsInvoice(current: ViewRecord, id: string): boolean {
  switch (current.name) {
    case "facture-apercu":
      return current.params.id === id;
    case "facture-emise":
    case "facture-brouillon":
    case "facture-acompte":
      return idOf(current.params.invoice) === id;
    default:
      return false;
  }
}

export function withFreshRecord(current: ViewRecord, fresh: FreshRecord): ViewRecord | null {
  if (fresh.type === "quote") {
    if (current.name !== "devis-signe" || idOf(current.params.quote) !== fresh.id) return null;
    return { name: "devis-signe", params: { ...current.params, quote: fresh.quote } };
  }
  if (fresh.type === "catalogItem") {
    if (current.name !== "fiche" || idOf(current.params.item) !== fresh.id) return null;
    return { name: "fiche", params: { ...current.params, item: fresh.item } };
  }
  if (!showsInvoice(current, fresh.id)) return null;
  const next = invoiceViewFor({ ...fresh.invoice, id: fresh.id });
  return next.name === "facture-apercu"
    ? { name: "facture-apercu", params: next.params }
    : { name: "facture-emise", params: next.params };
}
