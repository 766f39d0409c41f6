// @vitest-environment node
import { bench, describe } from "vitest";
import { moneyText, parseMoney } from "../../ui/rules/amounts/money";
import { documentTotals, type TotalsLine } from "../../ui/rules/totals/document-totals";
import { benchAmounts, benchDocument } from "./fixtures";

// Each group holds the rule and its reference, measured in the same run;
// bench/rules/report.mjs prints each rule's rate against its reference.

const lines = benchDocument();
const { cents, texts } = benchAmounts();
const sink = { value: 0 };

/** The same document totals on plain numbers, rounding with Math.round: not exact, for reference only. */
function plainTotals(items: readonly TotalsLine[]) {
  const bases = new Map<number, number>();
  let ht = 0;
  for (const line of items) {
    const total = Math.round((line.qtyMilli * line.unitPriceCents) / 1000);
    ht += total;
    bases.set(line.vatBp, (bases.get(line.vatBp) ?? 0) + total);
  }
  let vat = 0;
  for (const [bp, base] of [...bases].sort(([a], [b]) => b - a)) vat += Math.round((base * bp) / 10000);
  return ht + vat;
}

describe("document totals, 200 lines", () => {
  bench("documentTotals", () => {
    sink.value += documentTotals(lines, true).totalTtcCents;
  });
  bench("reference: plain Number arithmetic", () => {
    sink.value += plainTotals(lines);
  });
});

describe("money text, 1000 amounts", () => {
  bench("moneyText", () => {
    for (const c of cents) sink.value += moneyText(c).length;
  });
  bench("reference: toFixed(2)", () => {
    for (const c of cents) sink.value += `${(c / 100).toFixed(2)} €`.length;
  });
});

describe("parse money, 1000 texts", () => {
  bench("parseMoney", () => {
    for (const t of texts) sink.value += parseMoney(t) ?? 0;
  });
  bench("reference: Number.parseFloat", () => {
    for (const t of texts) sink.value += Number.parseFloat(t.replace(",", "."));
  });
});
