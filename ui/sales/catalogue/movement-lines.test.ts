// @vitest-environment node
import { describe, expect, it } from "vitest";
import type { StockMovement } from "../../rules/records/catalogue-item";
import { movementLine } from "./movement-lines";

const movement = (change: Partial<StockMovement>): StockMovement => ({
  id: "m1",
  kind: "RECEPTION",
  physicalDeltaMilli: 0,
  reservedDeltaMilli: 0,
  note: null,
  userName: null,
  at: "2026-03-14T09:30:00.000Z",
  ...change,
});

describe("history lines", () => {
  it.each<[string, Partial<StockMovement>, string]>([
    [
      "a reception with who recorded it",
      { physicalDeltaMilli: 10000, userName: "Camille" },
      "14/03 — Réception : +10 pièces — Camille",
    ],
    ["a recount down", { kind: "RECOMPTE", physicalDeltaMilli: -3000 }, "14/03 — Recompte : -3 pièces"],
    [
      "a reservation shows the reserved change",
      { kind: "RESERVATION", physicalDeltaMilli: 0, reservedDeltaMilli: 2000 },
      "14/03 — Réservé pour un devis : +2 pièces",
    ],
    [
      "a released reservation",
      { kind: "LIBERATION", reservedDeltaMilli: -2000 },
      "14/03 — Réservation levée : -2 pièces",
    ],
    [
      "an exit from a quote's reservation shows what left",
      { kind: "SORTIE_RESERVEE", physicalDeltaMilli: -2000, reservedDeltaMilli: -2000 },
      "14/03 — Sorti (facture d'un devis) : -2 pièces",
    ],
    ["a direct exit", { kind: "SORTIE_DIRECTE", physicalDeltaMilli: -1000 }, "14/03 — Sorti (facture) : -1 pièce"],
    ["a return", { kind: "RETOUR_CLIENT", physicalDeltaMilli: 1000 }, "14/03 — Revenu (avoir) : +1 pièce"],
  ])("%s", (_, change, text) => {
    expect(movementLine(movement(change), "PIECE", "Europe/Paris").text).toBe(text);
  });

  it("dates in the organisation's zone and keeps the note apart", () => {
    const late = movement({ at: "2026-03-14T23:30:00.000Z", physicalDeltaMilli: 1000, note: "Livraison" });
    expect(movementLine(late, "PIECE", "Europe/Paris")).toEqual({
      text: "15/03 — Réception : +1 pièce",
      note: "Livraison",
    });
    expect(movementLine(late, "PIECE", "Indian/Reunion").text).toMatch(/^15\/03/);
    expect(movementLine(late, "PIECE", "America/Martinique").text).toMatch(/^14\/03/);
  });
});
