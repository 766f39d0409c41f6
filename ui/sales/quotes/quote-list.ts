// The list "Mes devis": the service's quotes merged with the drafts that
// exist only on this device.

import type { LocalDraft } from "../../core/store";
import type { QuoteSummary } from "./quote-summary";

export type ListEntry =
  | { readonly kind: "local"; readonly draft: LocalDraft }
  | { readonly kind: "service"; readonly quote: QuoteSummary; readonly draft: LocalDraft | undefined };

/**
 * First the drafts not tied to a listed quote (no `quoteId`, or one absent
 * from the list) that are dirty or not `SYNCHRONISE`, most recently edited
 * first; then every listed quote in the service's order, each with the draft
 * whose `quoteId` is its id.
 */
export function mergeQuoteList(quotes: readonly QuoteSummary[], drafts: readonly LocalDraft[]): ListEntry[] {
  const listed = new Set(quotes.map((quote) => quote.id));
  const local = drafts
    .filter(
      (draft) =>
        (draft.quoteId === null || !listed.has(draft.quoteId)) && (draft.dirty || draft.state !== "SYNCHRONISE"),
    )
    .sort((a, b) => b.editedAtLocal - a.editedAtLocal)
    .map((draft): ListEntry => ({ kind: "local", draft }));
  const byQuote = new Map<string, LocalDraft>();
  for (const draft of drafts) if (draft.quoteId !== null) byQuote.set(draft.quoteId, draft);
  return [...local, ...quotes.map((quote): ListEntry => ({ kind: "service", quote, draft: byQuote.get(quote.id) }))];
}
