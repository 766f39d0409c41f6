import type { TradePack } from "../trade-packs/trade-packs";
import type { PieceCheck, PieceForm } from "./piece-vocabulary";

export interface ExamplePiece {
  readonly label: string;
  /** Instruction for the client, empty unless given. */
  readonly instructions: string;
  readonly accept: PieceForm;
  readonly checks: readonly PieceCheck[];
}

export interface ExamplePieceList {
  readonly pack: TradePack;
  readonly name: string;
  readonly items: readonly ExamplePiece[];
  /** None of the examples is linked to catalogue items. */
  readonly catalogItemIds: readonly string[];
}

const piece = (label: string, accept: PieceForm, checks: PieceCheck[], instructions = ""): ExamplePiece => ({
  label,
  instructions,
  accept,
  checks,
});

const PROOF_OF_ADDRESS_RECENT = "De moins de 3 mois.";

/** The ready-made lists, one per trade pack, in the order they are offered. */
export const EXAMPLE_PIECE_LISTS: readonly ExamplePieceList[] = [
  {
    pack: "CHANTIER",
    name: "Aide aux travaux de rénovation",
    items: [
      piece("Avis d'imposition", "LES_DEUX", ["LISIBLE"]),
      piece(
        "Justificatif de domicile",
        "LES_DEUX",
        ["LISIBLE", "DATE_VISIBLE", "ADRESSE_VISIBLE"],
        PROOF_OF_ADDRESS_RECENT,
      ),
      piece("Photo avant travaux", "PHOTO", ["LISIBLE"]),
      piece("Devis signé", "PDF", ["LISIBLE"]),
    ],
    catalogItemIds: [],
  },
  {
    pack: "INTERVENTION",
    name: "Intervention chez un particulier",
    items: [
      piece("Justificatif de domicile", "LES_DEUX", ["LISIBLE", "ADRESSE_VISIBLE"]),
      piece("Photo de l'appareil ou de l'installation", "PHOTO", ["LISIBLE"]),
      piece("Attestation d'assurance du logement", "LES_DEUX", ["LISIBLE", "DATE_VISIBLE"]),
    ],
    catalogItemIds: [],
  },
  {
    pack: "COMMANDE",
    name: "Commande sur mesure",
    items: [
      piece("Plan ou croquis", "LES_DEUX", ["LISIBLE"]),
      piece("Bon de commande signé", "PDF", ["LISIBLE", "DATE_VISIBLE"]),
    ],
    catalogItemIds: [],
  },
  {
    pack: "DOSSIER",
    name: "Ouverture de dossier client",
    items: [
      piece("Pièce d'identité", "LES_DEUX", ["LISIBLE"]),
      piece(
        "Justificatif de domicile",
        "LES_DEUX",
        ["LISIBLE", "DATE_VISIBLE", "ADRESSE_VISIBLE"],
        PROOF_OF_ADDRESS_RECENT,
      ),
      piece("Mandat ou lettre de mission signé", "PDF", ["LISIBLE", "DATE_VISIBLE"]),
    ],
    catalogItemIds: [],
  },
];

/**
 * The lists to offer an organisation that has none yet: the one of its trade
 * pack, or, without a pack, the first two (building works and call-outs).
 */
export function examplePieceLists(pack: TradePack | null): readonly ExamplePieceList[] {
  if (pack === null) return EXAMPLE_PIECE_LISTS.slice(0, 2);
  return EXAMPLE_PIECE_LISTS.filter((list) => list.pack === pack);
}
