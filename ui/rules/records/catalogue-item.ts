import type { Unit } from "../amounts/units";
import type { VatCategory } from "../taxes/vat-categories";
import type { CatalogueKind } from "../vocabularies/sale-natures";

/**
 * Catalogue items and their stock, as the service returns them, and the item
 * as the catalogue sheet sends it. Quantities are thousandths of the item's
 * unit, prices cents excluding VAT.
 */

export const STOCK_STATES = ["DISPONIBLE", "EPUISE", "A_COMMANDER", "A_VERIFIER"] as const;
export type StockState = (typeof STOCK_STATES)[number];

export interface Stock {
  /** What is there; negative when more went out than was recorded. */
  readonly physicalMilli: number;
  /** Reserved for accepted quotes, never negative. */
  readonly reservedMilli: number;
  /** What can still be promised. */
  readonly sellableMilli: number;
  readonly state: StockState;
  /** The shortfall, when something is missing. */
  readonly missingMilli?: number | null;
}

export interface CatalogueItem {
  readonly id: string;
  readonly kind: CatalogueKind;
  /** Unique in the catalogue. */
  readonly label: string;
  readonly reference: string | null;
  readonly unit: Unit;
  /** Sale price excluding VAT, per unit. */
  readonly unitPriceCents: number;
  readonly vatCategory: VatCategory;
  /** Never shown to field workers. */
  readonly purchasePriceCents: number | null;
  /** Withdrawn from the catalogue. */
  readonly archived: boolean;
  /** Stock has been recorded: kind and unit are frozen. */
  readonly hasMovements: boolean;
  /** Clients may tick it on the public request page. */
  readonly onRequestLink: boolean;
  readonly restockDays: number | null;
  /** Usual length of an appointment for one unit. */
  readonly durationMinutes: number | null;
  /** Null for a service. */
  readonly stock: Stock | null;
}

/** What `createItem` and `updateItem` send. */
export interface CatalogueItemInput {
  readonly kind: CatalogueKind;
  readonly label: string;
  readonly reference: string | null;
  readonly unit: Unit;
  readonly unitPriceCents: number;
  readonly purchasePriceCents: number | null;
  readonly vatCategory: VatCategory;
  readonly onRequestLink: boolean;
  /** Articles only; null for a service. */
  readonly restockDays: number | null;
  /** Null for the units `HEURE` and `JOUR`. */
  readonly durationMinutes: number | null;
}

export const MOVEMENT_KINDS = [
  "RECEPTION",
  "RECOMPTE",
  "RESERVATION",
  "LIBERATION",
  "SORTIE_RESERVEE",
  "SORTIE_DIRECTE",
  "RETOUR_CLIENT",
] as const;
export type MovementKind = (typeof MOVEMENT_KINDS)[number];

/** One line of an item's stock history. */
export interface StockMovement {
  readonly id: string;
  readonly kind: MovementKind;
  readonly physicalDeltaMilli: number;
  readonly reservedDeltaMilli: number;
  readonly note: string | null;
  /** Who recorded it, when known. */
  readonly userName: string | null;
  /** Instant, UTC. */
  readonly at: string;
}
