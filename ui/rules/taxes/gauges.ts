import type { Territory } from "../identifiers/territories";
import { type ThresholdActivity, thresholdOn, VAT_FRANCHISE_TERRITORIES } from "./thresholds";

/** The yearly gauges: what was received compared with the limits of the year. */

export type GaugeFamily = "TVA" | "MICRO";
export type GaugeScope = "GLOBAL" | "SERVICES";
export type GaugeLevel = "OK" | "PROCHE" | "DEPASSE_BASE" | "DEPASSE_MAJORE";
/** `NON_APPLICABLE`: VAT already charged, or no VAT in the territory; `SEUIL_INCONNU`: no row for the territory. */
export type GaugeUnavailable = "NON_APPLICABLE" | "SEUIL_INCONNU";

export type GaugeLimits =
  | { readonly unavailable: GaugeUnavailable }
  | { readonly unavailable: null; readonly baseLimitCents: number; readonly majoreLimitCents: number | null };

export interface GaugeLimitsQuery {
  readonly family: GaugeFamily;
  /** The limits of goods (`VENTE`, also the global ceiling) or of services. */
  readonly activity: ThresholdActivity;
  readonly territory: Territory;
  /** The organisation charges VAT. */
  readonly chargesVat: boolean;
  /** A day of the year of the gauge, "AAAA-MM-JJ". */
  readonly date: string;
}

/**
 * The limits a gauge compares with: the VAT exemption limits (base and
 * increased) or the micro-enterprise ceiling (base only).
 */
export function gaugeLimits(query: GaugeLimitsQuery): GaugeLimits {
  const { family, activity, territory, date } = query;
  if (family === "TVA") {
    if (query.chargesVat || !VAT_FRANCHISE_TERRITORIES.includes(territory)) return { unavailable: "NON_APPLICABLE" };
    const base = thresholdOn("TVA_FRANCHISE_BASE", activity, territory, date);
    if (base === undefined) return { unavailable: "SEUIL_INCONNU" };
    const majore = thresholdOn("TVA_FRANCHISE_MAJORE", activity, territory, date);
    return { unavailable: null, baseLimitCents: base.amountCents, majoreLimitCents: majore?.amountCents ?? null };
  }
  const ceiling = thresholdOn("MICRO_PLAFOND", activity, territory, date);
  if (ceiling === undefined) return { unavailable: "SEUIL_INCONNU" };
  return { unavailable: null, baseLimitCents: ceiling.amountCents, majoreLimitCents: null };
}

/** How full a gauge's bar is, in percent: the whole part of `ratioBp` ÷ 100, at most 100; 0 without a ratio. */
export function gaugeFillPercent(ratioBp: number | null): number {
  if (ratioBp === null || !Number.isFinite(ratioBp) || ratioBp <= 0) return 0;
  return Math.min(100, Math.floor(ratioBp / 100));
}
