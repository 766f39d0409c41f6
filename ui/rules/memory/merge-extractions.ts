import type { ClientAddressing } from "../vocabularies/company-habits";

/**
 * Merging what was read from old invoices into how the company works.
 *
 * Offers are grouped by a key: the label with accents removed, lower-cased,
 * runs of white space made one space, trimmed. Each group keeps its first
 * label as written, how many times it appears, the order of its first
 * appearance and its prices. Groups already among the memory's offers are
 * dropped; the others come most frequent first, ties by first appearance, each
 * with the mean of its prices rounded half up (the whole part of
 * (2 × sum + n) ÷ 2n), or no price. The result is the memory's offers followed
 * by these, cut to 5. The way of addressing clients is the one the
 * extractions agree on when they give exactly one, otherwise the memory's.
 */

export const MAX_MEMORY_OFFERS = 5;

export interface MemoryOffer {
  readonly label: string;
  readonly usualPriceCents: number | null;
}

/** What one invoice gave (`proposeMemory`'s extraction). */
export interface Extraction {
  readonly kind: "FACTURE" | "DEVIS";
  readonly offers: readonly { readonly label: string; readonly priceCents: number | null }[];
  readonly clientAddress: ClientAddressing | null;
}

export interface MergedMemory {
  readonly offers: readonly MemoryOffer[];
  readonly clientAddress: ClientAddressing | null;
}

/** The grouping key of an offer's label. */
export function offerKey(label: string): string {
  return label.normalize("NFD").replace(/\p{M}/gu, "").toLowerCase().replace(/\s+/g, " ").trim();
}

/** The mean of whole prices rounded half up: ⌊(2 × sum + n) ÷ 2n⌋. */
export function meanHalfUp(prices: readonly number[]): number {
  const n = prices.length;
  const sum = prices.reduce((total, price) => total + price, 0);
  return Math.floor((2 * sum + n) / (2 * n));
}

interface Group {
  readonly label: string;
  readonly first: number;
  count: number;
  readonly prices: number[];
}

export function mergeExtractions(memory: MergedMemory, extractions: readonly Extraction[]): MergedMemory {
  const known = new Set(memory.offers.map((offer) => offerKey(offer.label)));
  const groups = new Map<string, Group>();
  let order = 0;
  for (const extraction of extractions) {
    for (const offer of extraction.offers) {
      const key = offerKey(offer.label);
      let group = groups.get(key);
      if (!group) {
        group = { label: offer.label, first: order, count: 0, prices: [] };
        groups.set(key, group);
      }
      order++;
      group.count++;
      if (offer.priceCents !== null) group.prices.push(offer.priceCents);
    }
  }
  const added = [...groups.entries()]
    .filter(([key]) => !known.has(key))
    .map(([, group]) => group)
    .sort((a, b) => b.count - a.count || a.first - b.first)
    .map((group) => ({
      label: group.label,
      usualPriceCents: group.prices.length > 0 ? meanHalfUp(group.prices) : null,
    }));
  const addresses = new Set(extractions.map((e) => e.clientAddress).filter((a) => a !== null));
  const [agreed] = addresses;
  return {
    offers: [...memory.offers, ...added].slice(0, MAX_MEMORY_OFFERS),
    clientAddress: addresses.size === 1 && agreed !== undefined ? agreed : memory.clientAddress,
  };
}
