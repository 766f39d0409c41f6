import { describe, expect, it } from "vitest";
import type { NafNomenclature } from "../identifiers/activity-code";
import { readVectors } from "../testing/read-vectors";
import { missionWording } from "./mission-wording";
import { type TradePack, tradePackOfActivity } from "./trade-packs";

describe("trade pack of an activity (shared vectors)", () => {
  const { cases } = readVectors<{
    cases: { comment: string; nomenclature: NafNomenclature; code: string; tradePack: TradePack | null }[];
  }>("activity-codes.json");
  it.each(cases)("$code under $nomenclature ($comment)", (c) => {
    expect(tradePackOfActivity(c.nomenclature, c.code)).toBe(c.tradePack);
  });

  it("differs between the nomenclatures only for division 45", () => {
    for (let division = 0; division <= 99; division += 1) {
      const code = `${String(division).padStart(2, "0")}.00Z`;
      const same = tradePackOfActivity("NAFRev2", code) === tradePackOfActivity("NAF2025", code);
      expect(same).toBe(division !== 45);
    }
  });
});

describe("mission wording", () => {
  it.each<[TradePack | null, string, string, string, string, string, string]>([
    [
      "CHANTIER",
      "Mes chantiers",
      "Nouveau chantier",
      "Créer le chantier",
      "Aucun chantier en cours.",
      "Ce chantier n'est plus ouvert.",
      "du chantier",
    ],
    [
      "INTERVENTION",
      "Mes interventions",
      "Nouvelle intervention",
      "Créer l'intervention",
      "Aucune intervention en cours.",
      "Cette intervention n'est plus ouverte.",
      "de l'intervention",
    ],
    [
      "COMMANDE",
      "Mes commandes",
      "Nouvelle commande",
      "Créer la commande",
      "Aucune commande en cours.",
      "Cette commande n'est plus ouverte.",
      "de la commande",
    ],
    [
      "DOSSIER",
      "Mes dossiers",
      "Nouveau dossier",
      "Créer le dossier",
      "Aucun dossier en cours.",
      "Ce dossier n'est plus ouvert.",
      "du dossier",
    ],
    [
      null,
      "Mes missions",
      "Nouvelle mission",
      "Créer la mission",
      "Aucune mission en cours.",
      "Cette mission n'est plus ouverte.",
      "de la mission",
    ],
  ])("%s", (pack, listTitle, create, fromQuote, noneInProgress, closedNotice, ofThe) => {
    expect(missionWording(pack)).toMatchObject({ listTitle, create, fromQuote, noneInProgress, closedNotice, ofThe });
  });

  it.each<[TradePack | null, string, string, string, string, string]>([
    ["CHANTIER", "le chantier", "Aucun chantier pour vous en ce moment.", "Commencé", "Terminé", "Annulé"],
    [
      "INTERVENTION",
      "l'intervention",
      "Aucune intervention pour vous en ce moment.",
      "Commencée",
      "Terminée",
      "Annulée",
    ],
    ["COMMANDE", "la commande", "Aucune commande pour vous en ce moment.", "Commencée", "Terminée", "Annulée"],
    ["DOSSIER", "le dossier", "Aucun dossier pour vous en ce moment.", "Commencé", "Terminé", "Annulé"],
    [null, "la mission", "Aucune mission pour vous en ce moment.", "Commencée", "Terminée", "Annulée"],
  ])("%s in sentences and statuses", (pack, definite, noneForFieldWorker, started, finished, cancelled) => {
    expect(missionWording(pack)).toMatchObject({ definite, noneForFieldWorker, started, finished, cancelled });
  });

  it("keeps the capitalised words of each pack", () => {
    expect(missionWording("COMMANDE")).toMatchObject({ singular: "Commande", plural: "Commandes", feminine: true });
    expect(missionWording(null)).toMatchObject({ singular: "Mission", plural: "Missions", feminine: true });
  });
});
