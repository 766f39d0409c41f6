import type { Territory } from "../identifiers/territories";
import { OFFICIAL_SOURCES } from "./official-sources";

/** Yearly thresholds: the VAT exemption limits and the micro-enterprise ceilings, in cents. */

export const THRESHOLD_KINDS = ["TVA_FRANCHISE_BASE", "TVA_FRANCHISE_MAJORE", "MICRO_PLAFOND"] as const;
export type ThresholdKind = (typeof THRESHOLD_KINDS)[number];

export const THRESHOLD_ACTIVITIES = ["VENTE", "SERVICES"] as const;
export type ThresholdActivity = (typeof THRESHOLD_ACTIVITIES)[number];

export interface ThresholdRow {
  readonly kind: ThresholdKind;
  readonly territory: Territory;
  readonly activity: ThresholdActivity;
  readonly effectiveFrom: string;
  readonly amountCents: number;
  readonly label: string;
  readonly sourceUrl: string;
  readonly verifiedOn: string;
}

export const THRESHOLDS_VERIFIED_ON = "2026-12-14";

/** The territories where the VAT exemption applies; GUYANE and MAYOTTE have no VAT. */
export const VAT_FRANCHISE_TERRITORIES: readonly Territory[] = ["FR_METRO", "REUNION", "GUADELOUPE", "MARTINIQUE"];
export const CEILING_TERRITORIES: readonly Territory[] = [
  "FR_METRO",
  "REUNION",
  "GUADELOUPE",
  "MARTINIQUE",
  "GUYANE",
  "MAYOTTE",
];

interface ThresholdDefinition {
  readonly kind: ThresholdKind;
  readonly activity: ThresholdActivity;
  readonly effectiveFrom: string;
  readonly amountCents: number;
  readonly label: string;
  readonly territories: readonly Territory[];
  readonly sourceUrl: string;
}

const DEFINITIONS: readonly ThresholdDefinition[] = [
  {
    kind: "TVA_FRANCHISE_BASE",
    activity: "VENTE",
    effectiveFrom: "2025-01-01",
    amountCents: 8_500_000,
    label: "Franchise de TVA, ventes : seuil de base",
    territories: VAT_FRANCHISE_TERRITORIES,
    sourceUrl: OFFICIAL_SOURCES.vatFranchise,
  },
  {
    kind: "TVA_FRANCHISE_MAJORE",
    activity: "VENTE",
    effectiveFrom: "2025-01-01",
    amountCents: 9_350_000,
    label: "Franchise de TVA, ventes : seuil majoré",
    territories: VAT_FRANCHISE_TERRITORIES,
    sourceUrl: OFFICIAL_SOURCES.vatFranchise,
  },
  {
    kind: "TVA_FRANCHISE_BASE",
    activity: "SERVICES",
    effectiveFrom: "2025-01-01",
    amountCents: 3_750_000,
    label: "Franchise de TVA, services : seuil de base",
    territories: VAT_FRANCHISE_TERRITORIES,
    sourceUrl: OFFICIAL_SOURCES.vatFranchise,
  },
  {
    kind: "TVA_FRANCHISE_MAJORE",
    activity: "SERVICES",
    effectiveFrom: "2025-01-01",
    amountCents: 4_125_000,
    label: "Franchise de TVA, services : seuil majoré",
    territories: VAT_FRANCHISE_TERRITORIES,
    sourceUrl: OFFICIAL_SOURCES.vatFranchise,
  },
  {
    kind: "MICRO_PLAFOND",
    activity: "VENTE",
    effectiveFrom: "2026-01-01",
    amountCents: 20_310_000,
    label: "Plafond micro-entreprise, ventes (et global)",
    territories: CEILING_TERRITORIES,
    sourceUrl: OFFICIAL_SOURCES.microCeilings,
  },
  {
    kind: "MICRO_PLAFOND",
    activity: "SERVICES",
    effectiveFrom: "2026-01-01",
    amountCents: 8_360_000,
    label: "Plafond micro-entreprise, services",
    territories: CEILING_TERRITORIES,
    sourceUrl: OFFICIAL_SOURCES.microCeilings,
  },
];

/** Every threshold row, one per definition and territory. */
export const THRESHOLDS: readonly ThresholdRow[] = DEFINITIONS.flatMap(({ territories, ...definition }) =>
  territories.map((territory) => ({ ...definition, territory, verifiedOn: THRESHOLDS_VERIFIED_ON })),
);

/**
 * The row of a kind and activity that applies in a territory on a date
 * ("AAAA-MM-JJ"): the latest one in effect, or undefined when none is.
 */
export function thresholdOn(
  kind: ThresholdKind,
  activity: ThresholdActivity,
  territory: Territory,
  date: string,
): ThresholdRow | undefined {
  let found: ThresholdRow | undefined;
  for (const row of THRESHOLDS) {
    if (row.kind !== kind || row.activity !== activity || row.territory !== territory) continue;
    if (row.effectiveFrom > date) continue;
    if (found === undefined || row.effectiveFrom > found.effectiveFrom) found = row;
  }
  return found;
}

/** The rows that apply in a territory on a date, in the order of the table. */
export function thresholdsOn(territory: Territory, date: string): readonly ThresholdRow[] {
  return THRESHOLDS.filter((row) => thresholdOn(row.kind, row.activity, territory, date) === row);
}
