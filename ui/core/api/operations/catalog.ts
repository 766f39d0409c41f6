// Catalogue and stock.

import { EMPTY, get, given, type Id, json, post, put, type ServiceRecord } from "../declare";

export const catalogOperations = {
  catalog: json((options: { archived?: boolean } = {}) =>
    get<ServiceRecord[]>(options.archived ? "/catalog?archived=1" : "/catalog", { member: "items" }),
  ),
  vatCategories: json(() => get("/catalog/vat-categories")),
  createItem: json((item: ServiceRecord) => post("/catalog", item)),
  updateItem: json((itemId: Id, item: ServiceRecord) => put(`/catalog/${itemId}`, item)),
  archiveItem: json((itemId: Id) => post(`/catalog/${itemId}/archive`, EMPTY)),
  restoreItem: json((itemId: Id) => post(`/catalog/${itemId}/restore`, EMPTY)),
  reception: json((itemId: Id, body: { quantity: number; note?: string | null }) =>
    post(`/catalog/${itemId}/reception`, { quantity: body.quantity, ...noteOf(body.note) }),
  ),
  recount: json((itemId: Id, body: { counted: number; note?: string | null }) =>
    post(`/catalog/${itemId}/recount`, { counted: body.counted, ...noteOf(body.note) }),
  ),
  movements: json((itemId: Id) => get<ServiceRecord[]>(`/catalog/${itemId}/movements`, { member: "movements" })),
};

/** `note` only when one is written: an empty note is no note. */
function noteOf(note: string | null | undefined): Record<string, unknown> {
  return given({ note: note === "" ? null : note });
}
