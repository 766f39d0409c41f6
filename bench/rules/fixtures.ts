import type { TotalsLine } from "../../ui/rules/totals/document-totals";

/** A 200-line document (the most a quote or invoice holds) with four rates, deterministic. */
export function benchDocument(): TotalsLine[] {
  const rates = [2000, 1000, 550, 2000, 210];
  const lines: TotalsLine[] = [];
  let seed = 12345;
  const next = (bound: number) => {
    seed = (seed * 1103515245 + 12345) % 2 ** 31;
    return seed % bound;
  };
  for (let i = 0; i < 200; i++) {
    lines.push({ qtyMilli: 1 + next(50_000), unitPriceCents: next(500_000), vatBp: rates[i % rates.length] ?? 0 });
  }
  return lines;
}

/** Amounts across the range a price field takes, and their typed texts. */
export function benchAmounts(): { cents: number[]; texts: string[] } {
  const cents: number[] = [];
  for (let i = 0; i < 1000; i++) cents.push((i * 7919 * 104729) % 100_000_000);
  const texts = cents.map((c, i) =>
    i % 2 === 0 ? `${Math.floor(c / 100)},${String(c % 100).padStart(2, "0")}` : `${c / 100}`,
  );
  return { cents, texts };
}
