// The lines of an item's history: "JJ/MM — Réception : +10 pièces — Camille",
// with the note on a line of its own.

import { quantityWithUnit } from "../../rules/amounts/quantities";
import type { Unit } from "../../rules/amounts/units";
import { instantDate } from "../../rules/dates/instant-texts";
import type { MovementKind, StockMovement } from "../../rules/records/catalogue-item";

export const MOVEMENT_LABELS: Readonly<Record<MovementKind, string>> = {
  RECEPTION: "Réception",
  RECOMPTE: "Recompte",
  RESERVATION: "Réservé pour un devis",
  LIBERATION: "Réservation levée",
  SORTIE_RESERVEE: "Sorti (facture d'un devis)",
  SORTIE_DIRECTE: "Sorti (facture)",
  RETOUR_CLIENT: "Revenu (avoir)",
};

/** Reservations and their release change what is reserved; every other movement what is there. */
function shownDelta(movement: StockMovement): number {
  return movement.kind === "RESERVATION" || movement.kind === "LIBERATION"
    ? movement.reservedDeltaMilli
    : movement.physicalDeltaMilli;
}

export interface MovementLine {
  readonly text: string;
  readonly note: string | null;
}

export function movementLine(movement: StockMovement, unit: Unit, timeZone: string): MovementLine {
  const day = instantDate(movement.at, timeZone).slice(0, 5);
  const delta = shownDelta(movement);
  const quantity = `${delta > 0 ? "+" : ""}${quantityWithUnit(delta, unit)}`;
  const who = movement.userName ? ` — ${movement.userName}` : "";
  return { text: `${day} — ${MOVEMENT_LABELS[movement.kind]} : ${quantity}${who}`, note: movement.note };
}
