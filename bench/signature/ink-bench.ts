// Ink extraction on a 1600 × 1200 photo of a signature, against one plain
// pass over the same pixels computing their mean grey, measured in the same
// run. Goal: at most 4×.
import { extractInk } from "../../ui/rules/signature/ink-extraction";

const WIDTH = 1600;
const HEIGHT = 1200;
const ROUNDS = Number(process.env.ROUNDS || 15);

/** A photo of a signature: slightly uneven paper with a few strokes of ink. */
function photo(): Uint8ClampedArray {
  const data = new Uint8ClampedArray(WIDTH * HEIGHT * 4);
  let seed = 7;
  const noise = () => {
    seed = (seed * 1103515245 + 12345) >>> 0;
    return (seed >>> 24) % 12;
  };
  for (let y = 0; y < HEIGHT; y++) {
    const wave = 600 + 180 * Math.sin(y / 90);
    for (let x = 0; x < WIDTH; x++) {
      const p = (y * WIDTH + x) * 4;
      const stroke = Math.abs(x - wave) < 5 || (y > 850 && y < 858 && x > 250 && x < 1350);
      const level = stroke ? 30 + noise() : 236 - ((x + y) >> 8) + noise();
      data[p] = level;
      data[p + 1] = level;
      data[p + 2] = level + 4;
      data[p + 3] = 255;
    }
  }
  return data;
}

/** The reference: one pass computing the mean grey of the pixels. */
function meanGrey(data: Uint8ClampedArray): number {
  let sum = 0;
  for (let p = 0; p < data.length; p += 4) {
    sum += 0.299 * (data[p] as number) + 0.587 * (data[p + 1] as number) + 0.114 * (data[p + 2] as number);
  }
  return sum / (data.length / 4);
}

function median(values: number[]): number {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)] as number;
}

function time(work: () => unknown): number {
  const start = performance.now();
  work();
  return performance.now() - start;
}

const data = photo();
const image = { width: WIDTH, height: HEIGHT, data };
let sink = 0;
// Warm up both, then alternate so that both see the same machine state.
for (let i = 0; i < 3; i++) {
  sink += meanGrey(data);
  sink += extractInk(image)?.width ?? 0;
}
const reference: number[] = [];
const extraction: number[] = [];
for (let i = 0; i < ROUNDS; i++) {
  reference.push(time(() => (sink += meanGrey(data))));
  extraction.push(time(() => (sink += extractInk(image)?.width ?? 0)));
}
const ink = extractInk(image);
const r = median(reference);
const e = median(extraction);
console.log(`Ink extraction, ${WIDTH} × ${HEIGHT} photo (median of ${ROUNDS}), result ${ink?.width} × ${ink?.height}`);
console.log("reference = one pass computing the mean grey of the same pixels");
console.log(
  `  reference ${r.toFixed(2)} ms  extraction ${e.toFixed(2)} ms  ratio ${(e / r).toFixed(2)}  (goal: at most 4)`,
);
if (sink === -1) console.log(sink);
