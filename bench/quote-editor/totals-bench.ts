// Live totals of a 200-line quote after one keystroke: the editor's own
// recomputation (the changed line checked again, the totals of all 200) against
// the whole preview recomputed from the 200 typed texts, alternating in one run.

import type { VatCategoryOptions } from "../../ui/rules/taxes/vat-categories";
import { totalsPreview } from "../../ui/rules/totals/totals-preview";
import { type EditableLine, previewLine } from "../../ui/sales/quotes/editable-lines";
import { LineChecks } from "../../ui/sales/quotes/line-checks";

const LINES = 200;
const ROUNDS = Number(process.env.BENCH_RUNS || 7);
const PER_ROUND = Number(process.env.BENCH_ITERATIONS || 20000);

const options: VatCategoryOptions = {
  confirmed: true,
  chargesVat: true,
  options: [
    { category: "NORMAL", rateBp: 2000, label: "Taux normal" },
    { category: "INTERMEDIAIRE", rateBp: 1000, label: "Taux intermédiaire" },
  ],
};

const base: EditableLine[] = Array.from({ length: LINES }, (_, i) => ({
  key: `k${i}`,
  catalogItemId: null,
  label: `Ligne de menuiserie ${i + 1}`,
  unit: i % 3 === 0 ? "PIECE" : "M2",
  qty: i % 3 === 0 ? String(1 + (i % 7)) : `${1 + (i % 9)},${i % 10}5`,
  price: `${40 + i},${String(i % 100).padStart(2, "0")}`,
  vatCategory: i % 2 ? "NORMAL" : "INTERMEDIAIRE",
}));

// The lines after successive keystrokes in the quantity of line 100, made
// beforehand (the form's own change is not the recomputation measured): each
// differs from the one before by a new object for that line only.
const quantities = ["1", "12", "12,", "12,5", "12,57", "12,5", "12,", "12"];
const keystrokes: EditableLine[][] = quantities.map((qty) => {
  const next = base.slice();
  next[99] = { ...(base[99] as EditableLine), qty };
  return next;
});
const typed = (_lines: EditableLine[], n: number) => keystrokes[n % keystrokes.length] as EditableLine[];

let sink = 0;
function editorRound(): number {
  let lines = base;
  const checks = new LineChecks();
  checks.update(lines);
  const start = performance.now();
  for (let n = 0; n < PER_ROUND; n++) {
    lines = typed(lines, n);
    checks.update(lines);
    sink += checks.preview(options, true).totals?.totalTtcCents ?? 0;
  }
  return (PER_ROUND / (performance.now() - start)) * 1000;
}
function wholeRound(): number {
  let lines = base;
  const start = performance.now();
  for (let n = 0; n < PER_ROUND; n++) {
    lines = typed(lines, n);
    const preview = totalsPreview({
      editor: "quote",
      lines: lines.map(previewLine),
      options,
      documentChargesVat: true,
    });
    sink += preview.totals?.totalTtcCents ?? 0;
  }
  return (PER_ROUND / (performance.now() - start)) * 1000;
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] as number;
editorRound();
wholeRound();
const editor: number[] = [];
const whole: number[] = [];
for (let round = 0; round < ROUNDS; round++) {
  if (round % 2) {
    whole.push(wholeRound());
    editor.push(editorRound());
  } else {
    editor.push(editorRound());
    whole.push(wholeRound());
  }
}
const e = median(editor);
const w = median(whole);
console.log(
  `live totals, 200 lines, one keystroke: editor ${Math.round(e).toLocaleString("en")} /s, whole preview from the typed texts ${Math.round(w).toLocaleString("en")} /s → ratio ${(e / w).toFixed(2)} (goal: editor ≥ 100,000 /s)`,
);
if (sink === 0.5) console.log("");
