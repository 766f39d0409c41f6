import { activityDivision, type NafNomenclature } from "../identifiers/activity-code";

/** The trade packs: how the organisation names its jobs. */
export const TRADE_PACKS = ["CHANTIER", "INTERVENTION", "COMMANDE", "DOSSIER"] as const;
export type TradePack = (typeof TRADE_PACKS)[number];

export interface TradePackWords {
  readonly singular: string;
  readonly plural: string;
  readonly feminine: boolean;
}

/** The words of each pack; `null` (no pack chosen) speaks of missions. */
export function tradePackWords(pack: TradePack | null): TradePackWords {
  switch (pack) {
    case "CHANTIER":
      return { singular: "Chantier", plural: "Chantiers", feminine: false };
    case "INTERVENTION":
      return { singular: "Intervention", plural: "Interventions", feminine: true };
    case "COMMANDE":
      return { singular: "Commande", plural: "Commandes", feminine: true };
    case "DOSSIER":
      return { singular: "Dossier", plural: "Dossiers", feminine: false };
    case null:
      return { singular: "Mission", plural: "Missions", feminine: true };
  }
}

const range = (first: number, last: number): number[] => Array.from({ length: last - first + 1 }, (_, i) => first + i);

/** The NAF divisions that suggest each pack. */
export const TRADE_PACK_DIVISIONS: Readonly<Record<TradePack, readonly number[]>> = {
  CHANTIER: range(41, 43),
  INTERVENTION: [33, 80, 81, 95, 96],
  COMMANDE: [...range(10, 32), 45, 46, 47],
  DOSSIER: [...range(62, 66), ...range(69, 75), ...range(85, 88)],
};

// Under NAF 2025 division 45 (trade of motor vehicles) suggests nothing.
const NOT_IN_NAF2025 = 45;

/**
 * The pack suggested by an activity code: the one listing its two-digit
 * division, or null for a malformed code or a division no pack lists.
 */
export function tradePackOfActivity(nomenclature: NafNomenclature, code: string): TradePack | null {
  const division = activityDivision(code);
  if (division === null) return null;
  if (nomenclature === "NAF2025" && division === NOT_IN_NAF2025) return null;
  return TRADE_PACKS.find((pack) => TRADE_PACK_DIVISIONS[pack].includes(division)) ?? null;
}
