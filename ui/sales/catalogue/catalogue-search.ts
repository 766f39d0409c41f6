// The search field of the catalogue list: items whose label or reference
// holds the trimmed text, both in French lower case.

import { trimWhiteSpace } from "../../rules/fields/white-space";
import type { CatalogueItem } from "../../rules/records/catalogue-item";

/** Text as the catalogue compares it: trimmed and in French lower case. */
export function comparable(text: string): string {
  return trimWhiteSpace(text).toLocaleLowerCase("fr-FR");
}

export function matchingItems(items: readonly CatalogueItem[], search: string): readonly CatalogueItem[] {
  const wanted = comparable(search);
  if (wanted === "") return items;
  return items.filter(
    (item) => comparable(item.label).includes(wanted) || comparable(item.reference ?? "").includes(wanted),
  );
}
