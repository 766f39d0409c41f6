// What is still open for a client before archiving it, and the sentence of
// the archiving box.

import { missionWording } from "../../rules/trade-packs/mission-wording";
import type { TradePack } from "../../rules/trade-packs/trade-packs";
import type { OverviewSection } from "./client-records";

/**
 * In this order, each when above 0: the invoices to pay (from `dueCount`),
 * the quotes waiting for the client, the folders not put away, the missions
 * to do or started. `sections` are the fully fetched sections.
 */
export function openWork(dueCount: number, sections: readonly OverviewSection[], pack: TradePack | null): string[] {
  const lines = (key: OverviewSection["key"]) => sections.find((s) => s.key === key)?.lines ?? [];
  const quotes = lines("QUOTES").filter((line) => line.state === "EN_ATTENTE").length;
  const folders = lines("FOLDERS").filter((line) => !line.archived).length;
  const missions = lines("MISSIONS").filter((line) => line.state === "A_FAIRE" || line.state === "COMMENCEE").length;
  const words = missionWording(pack);
  const open: string[] = [];
  if (dueCount > 0) open.push(dueCount === 1 ? "1 facture à payer" : `${dueCount} factures à payer`);
  if (quotes > 0) open.push(`${quotes} devis en attente`);
  if (folders > 0) open.push(folders === 1 ? "1 dossier ouvert" : `${folders} dossiers ouverts`);
  if (missions > 0) {
    const noun = missions === 1 ? words.singular.toLowerCase() : words.plural.toLowerCase();
    open.push(`${missions} ${noun} en cours`);
  }
  return open;
}

/** The text of the box "Archiver ce client ?". */
export function archiveSentence(name: string, open: readonly string[], pack: TradePack | null): string {
  const missions = missionWording(pack).plural.toLowerCase();
  const base = `${name} ne vous sera plus proposé pour les nouveaux devis, factures, dossiers et ${missions}. Tout ce qui existe est gardé, et vous pourrez ressortir ce client à tout moment.`;
  if (open.length === 0) return base;
  return `${base} Il reste : ${open.join(", ")}. Les relances et les dossiers continuent.`;
}

/** The sentence of a refused anonymising, for the codes the page words itself. */
export function anonymizeRefusal(code: string, pack: TradePack | null): string | null {
  switch (code) {
    case "FACTURE_EN_COURS":
      return "Réglez ou annulez d'abord ses factures en cours.";
    case "MISSION_EN_COURS":
      return `Terminez ou annulez d'abord ses ${missionWording(pack).plural.toLowerCase()} en cours.`;
    case "ACTION_EN_COURS":
      return "Un envoi à ce client part en ce moment. Réessayez dans une minute.";
    default:
      return null;
  }
}
