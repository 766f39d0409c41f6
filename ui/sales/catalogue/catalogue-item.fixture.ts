// Catalogue items shaped as the service returns them, for the tests.

import type { CatalogueItem, Stock } from "../../rules/records/catalogue-item";

export function stockOf(physicalMilli: number, reservedMilli = 0): Stock {
  const sellableMilli = physicalMilli - reservedMilli;
  const state =
    physicalMilli < 0
      ? "A_VERIFIER"
      : sellableMilli > 0
        ? "DISPONIBLE"
        : sellableMilli === 0
          ? "EPUISE"
          : "A_COMMANDER";
  return {
    physicalMilli,
    reservedMilli,
    sellableMilli,
    state,
    missingMilli: state === "A_COMMANDER" ? -sellableMilli : null,
  };
}

export function article(overrides: Partial<CatalogueItem> = {}): CatalogueItem {
  return {
    id: "a1",
    kind: "ARTICLE",
    label: "Porte intérieure chêne",
    reference: "POR-CH83",
    unit: "PIECE",
    unitPriceCents: 28900,
    vatCategory: "NORMAL",
    purchasePriceCents: 17500,
    archived: false,
    hasMovements: false,
    onRequestLink: false,
    restockDays: 10,
    durationMinutes: null,
    stock: stockOf(0),
    ...overrides,
  };
}

export function service(overrides: Partial<CatalogueItem> = {}): CatalogueItem {
  return article({
    id: "s1",
    kind: "PRESTATION",
    label: "Pose de porte",
    reference: null,
    unit: "FORFAIT",
    unitPriceCents: 18000,
    purchasePriceCents: null,
    restockDays: null,
    durationMinutes: 120,
    stock: null,
    ...overrides,
  });
}
