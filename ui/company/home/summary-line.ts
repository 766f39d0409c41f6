// The summary line of the home: today's missions, then each group's count
// with its short noun, then the other points; hidden points still count.

import { missionWording } from "../../rules/trade-packs/mission-wording";
import type { TradePack } from "../../rules/trade-packs/trade-packs";
import type { Family } from "./card-families";
import type { CardGroup } from "./merge-cards";

export const NOTHING_TODAY = "Rien à signaler aujourd'hui.";

const MOST_PARTS = 3;

type Noun = readonly [singular: string, plural: string];

function shortNoun(family: Family, pack: TradePack | null): Noun | null {
  switch (family) {
    case "ACTIONS":
      return ["action à valider", "actions à valider"];
    case "FACTURES_REFUSEES":
      return ["facture à corriger", "factures à corriger"];
    case "DEMANDES":
      return ["demande à traiter", "demandes à traiter"];
    case "CRENEAU":
      return ["créneau sans réponse", "créneaux sans réponse"];
    case "A_FACTURER": {
      const words = missionWording(pack);
      return [`${words.singular.toLowerCase()} à facturer`, `${words.plural.toLowerCase()} à facturer`];
    }
    case "DEVIS":
      return ["devis à regarder", "devis à regarder"];
    case "PIECE":
      return ["pièce à regarder", "pièces à regarder"];
    case "TERRAIN":
      return ["remontée à regarder", "remontées à regarder"];
    default:
      return null;
  }
}

const withCount = (count: number, [singular, plural]: Noun): string => `${count} ${count === 1 ? singular : plural}`;

/**
 * The line for today's groups (grouped with the hidden points kept) and the
 * number of missions today.
 */
export function summaryLine(groups: readonly CardGroup[], missionsToday: number, pack: TradePack | null): string {
  const parts: string[] = [];
  if (missionsToday > 0) {
    const words = missionWording(pack);
    parts.push(withCount(missionsToday, [words.singular.toLowerCase(), words.plural.toLowerCase()]));
  }
  let others = 0;
  for (const group of groups) {
    const noun = shortNoun(group.family, pack);
    if (noun) parts.push(withCount(group.count, noun));
    else others += 1;
  }
  if (others > 0 && parts.length < MOST_PARTS) {
    const noun: Noun = parts.length === 0 ? ["point", "points"] : ["autre point", "autres points"];
    parts.push(`${withCount(others, noun)} à regarder`);
  }
  if (parts.length === 0) return NOTHING_TODAY;
  return `Aujourd'hui : ${parts.slice(0, MOST_PARTS).join(", ")}.`;
}
