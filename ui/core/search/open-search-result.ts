// Opening a search result, from the palette or the search screen: a client
// opens its page; any other item opens in the search's context, so that its
// "Retour" comes back to the search with the same text.

import type { FrameServices } from "../frame/frame-context";
import { view } from "../frame/views";
import type { SearchGroupKey, SearchItem } from "./search-results";

type Opener = Pick<FrameServices, "navigate" | "openInContext" | "openQuote" | "openInvoice">;

export function openSearchResult(frame: Opener, query: string, key: SearchGroupKey, item: SearchItem): Promise<void> {
  const id = item.id;
  if (key === "CLIENTS") {
    frame.navigate(view("client", { id }));
    return Promise.resolve();
  }
  const opening = (): void | Promise<void> => {
    switch (key) {
      case "QUOTES":
        return frame.openQuote(id);
      case "INVOICES":
        return frame.openInvoice(id);
      case "RECEIVED":
        return frame.navigate(view("recue", { id }));
      case "FOLDERS":
        return frame.navigate(view("dossier", { id }));
      case "MISSIONS":
        return frame.navigate(view("mission", { id }));
      case "DOCUMENTS":
        return frame.navigate(view("document", { id }));
    }
  };
  return frame.openInContext(view("recherche", { q: query }), opening);
}
