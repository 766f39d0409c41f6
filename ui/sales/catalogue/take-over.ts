// Taking over the services described during onboarding (the `offers` of its
// `memory`) as catalogue items.

import { ApiError } from "../../core/api";
import { moneyText } from "../../rules/amounts/money";
import type { CatalogueItemInput } from "../../rules/records/catalogue-item";
import { comparable } from "./catalogue-search";
import { takeOverTexts } from "./catalogue-texts";

export interface DescribedService {
  readonly label: string;
  readonly usualPriceCents: number | null;
}

function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null;
}

/**
 * The services of the onboarding answer, each once: duplicates by trimmed
 * label in French lower case are dropped, the first kept. None without a memory.
 */
export function describedServices(onboarding: unknown): readonly DescribedService[] {
  const memory = isRecord(onboarding) ? onboarding.memory : null;
  const offers = isRecord(memory) && Array.isArray(memory.offers) ? memory.offers : [];
  const seen = new Set<string>();
  const services: DescribedService[] = [];
  for (const offer of offers) {
    if (!isRecord(offer) || typeof offer.label !== "string") continue;
    const key = comparable(offer.label);
    if (key === "" || seen.has(key)) continue;
    seen.add(key);
    const price = offer.usualPriceCents;
    services.push({ label: offer.label.trim(), usualPriceCents: typeof price === "number" ? price : null });
  }
  return services;
}

/** Those with a usual price start ticked. */
export function startsTicked(service: DescribedService): boolean {
  return service.usualPriceCents !== null;
}

/** "Pose de parquet — 45,00 €", or "Conseil — sans prix (0 €, à compléter ensuite)". */
export function describedServiceText(service: DescribedService): string {
  return service.usualPriceCents === null
    ? `${service.label}${takeOverTexts.withoutPrice}`
    : `${service.label} — ${moneyText(service.usualPriceCents)}`;
}

/** A flat-rate service at its usual price (0 without one), VAT `NORMAL`. */
export function itemOfService(service: DescribedService): CatalogueItemInput {
  return {
    kind: "PRESTATION",
    label: service.label,
    reference: null,
    unit: "FORFAIT",
    unitPriceCents: service.usualPriceCents ?? 0,
    purchasePriceCents: null,
    vatCategory: "NORMAL",
    onRequestLink: false,
    restockDays: null,
    durationMinutes: null,
  };
}

/**
 * Creates the items one after the other, in list order. A name already in the
 * catalogue is skipped; any other failure stops there (what was created stays)
 * and is raised.
 */
export async function takeOver(
  services: readonly DescribedService[],
  createItem: (item: CatalogueItemInput) => Promise<unknown>,
): Promise<void> {
  for (const service of services) {
    try {
      await createItem(itemOfService(service));
    } catch (failure) {
      if (failure instanceof ApiError && failure.code === "NOM_EN_DOUBLE") continue;
      throw failure;
    }
  }
}
