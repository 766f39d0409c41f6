// The catalogue item a view record carries (`fiche`, `saisie`, `historique`):
// the frame's view table keeps records untyped, the catalogue screens read them
// as the item the service returned.

import type { CatalogueItem } from "../../rules/records/catalogue-item";

export function catalogueItemOf(record: unknown): CatalogueItem | undefined {
  return typeof record === "object" && record !== null && typeof (record as { id?: unknown }).id === "string"
    ? (record as CatalogueItem)
    : undefined;
}
