import { type TradePack, tradePackWords } from "./trade-packs";

/** Every text that names missions, in the words of a trade pack. */
export interface MissionWording {
  /** "Chantier", "Intervention", ... "Mission". */
  readonly singular: string;
  /** "Chantiers", ... "Missions". */
  readonly plural: string;
  readonly feminine: boolean;
  /** "Mes chantiers". */
  readonly listTitle: string;
  /** "Nouveau chantier", "Nouvelle intervention". */
  readonly create: string;
  /** "Créer le chantier", "Créer l'intervention". */
  readonly fromQuote: string;
  /** "Aucun chantier en cours." */
  readonly noneInProgress: string;
  /** "Aucun chantier pour vous en ce moment." */
  readonly noneForFieldWorker: string;
  /** "Ce chantier n'est plus ouvert." */
  readonly closedNotice: string;
  /** "du chantier", "de l'intervention", "de la commande". */
  readonly ofThe: string;
  /** "le chantier", "l'intervention", "la commande". */
  readonly definite: string;
  /** Status words: "Commencé", "Terminé", "Annulé", with a final "e" for a feminine pack. */
  readonly started: string;
  readonly finished: string;
  readonly cancelled: string;
}

const startsWithVowelOrH = (word: string): boolean => /^[aeéèiouh]/.test(word);

/** The mission wording of a trade pack (`null`: missions). */
export function missionWording(pack: TradePack | null): MissionWording {
  const { singular, plural, feminine } = tradePackWords(pack);
  const one = singular.toLowerCase();
  const many = plural.toLowerCase();
  const elided = startsWithVowelOrH(one);
  const article = elided ? "l'" : feminine ? "la " : "le ";
  const e = feminine ? "e" : "";
  return {
    singular,
    plural,
    feminine,
    listTitle: `Mes ${many}`,
    create: `${feminine ? "Nouvelle" : "Nouveau"} ${one}`,
    fromQuote: `Créer ${article}${one}`,
    noneInProgress: `${feminine ? "Aucune" : "Aucun"} ${one} en cours.`,
    noneForFieldWorker: `${feminine ? "Aucune" : "Aucun"} ${one} pour vous en ce moment.`,
    closedNotice: `${feminine ? "Cette" : "Ce"} ${one} n'est plus ${feminine ? "ouverte" : "ouvert"}.`,
    ofThe: `${elided ? "de l'" : feminine ? "de la " : "du "}${one}`,
    definite: `${article}${one}`,
    started: `Commencé${e}`,
    finished: `Terminé${e}`,
    cancelled: `Annulé${e}`,
  };
}
