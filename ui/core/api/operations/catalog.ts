// Catalogue and stock.

import type { CatalogueItem, CatalogueItemInput, StockMovement } from "../../../rules/records/catalogue-item";
import type { VatCategoryOptions } from "../../../rules/taxes/vat-categories";
import { EMPTY, get, given, type Id, json, post, put } from "../declare";

export const catalogOperations = {
  catalog: json((options: { archived?: boolean } = {}) =>
    get<CatalogueItem[]>(options.archived ? "/catalog?archived=1" : "/catalog", { member: "items" }),
  ),
  vatCategories: json(() => get<VatCategoryOptions>("/catalog/vat-categories")),
  createItem: json((item: CatalogueItemInput) => post<CatalogueItem>("/catalog", item)),
  updateItem: json((itemId: Id, item: CatalogueItemInput) => put<CatalogueItem>(`/catalog/${itemId}`, item)),
  archiveItem: json((itemId: Id) => post<CatalogueItem>(`/catalog/${itemId}/archive`, EMPTY)),
  restoreItem: json((itemId: Id) => post<CatalogueItem>(`/catalog/${itemId}/restore`, EMPTY)),
  // The quantity travels as typed: the service reads it in the item's unit.
  reception: json((itemId: Id, body: { quantity: string; note?: string | null }) =>
    post<CatalogueItem>(`/catalog/${itemId}/reception`, { quantity: body.quantity, ...noteOf(body.note) }),
  ),
  recount: json((itemId: Id, body: { counted: string; note?: string | null }) =>
    post<CatalogueItem>(`/catalog/${itemId}/recount`, { counted: body.counted, ...noteOf(body.note) }),
  ),
  movements: json((itemId: Id) => get<StockMovement[]>(`/catalog/${itemId}/movements`, { member: "movements" })),
};

/** `note` only when one is written: an empty note is no note. */
function noteOf(note: string | null | undefined): Record<string, unknown> {
  return given({ note: note === "" ? null : note });
}
