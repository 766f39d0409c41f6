// The first page of the 50-page fixture drawn at a fixed width in Debian's
// Chromium: the viewer (opening plus page view) against the bare renderer
// example (getDocument, getPage(1), render at the same width and ratio),
// alternating in the same run, cold (renderer module not yet loaded: a fresh
// page each time) and warm (module loaded). Prints the median ratios.
import { execFileSync } from "node:child_process";
import { mkdirSync, writeFileSync } from "node:fs";
import { chromium } from "@playwright/test";
import { buildHarness, HARNESS_PAGE, removeHarness, serveHarness } from "../../e2e/pdf/harness-build.mjs";

const RUNS = Number(process.env.BENCH_RUNS || 15);
const WIDTH = 800;
const FILE = "/fixtures/fifty-pages.pdf";

const chromiumPath = process.env.CHROMIUM || execFileSync("which", ["chromium"], { encoding: "utf8" }).trim();
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const outDir = await buildHarness();
const harness = await serveHarness({ outDir, apiUrl: process.env.ARDOXA_API_URL || "http://127.0.0.1:3000" });
const browser = await chromium.launch({ executablePath: chromiumPath, args: ["--disable-gpu", "--no-first-run"] });
try {
  const context = await browser.newContext({ deviceScaleFactor: 1, viewport: { width: 1200, height: 1000 } });
  const page = await context.newPage();
  if (process.env.BENCH_DEBUG) {
    page.on("console", (m) => console.error("console:", m.text()));
    page.on("pageerror", (e) => console.error("pageerror:", e.message));
    page.on("crash", () => console.error("crash"));
    page.on("close", () => console.error("close"));
  }
  const open = async () => {
    await page.goto(`${harness.origin}${HARNESS_PAGE}`);
    await page.waitForFunction(() => window.pdfHarness !== undefined);
  };
  const viewer = () => page.evaluate(([file, width]) => window.pdfHarness.measureViewer(file, width), [FILE, WIDTH]);
  const bare = () => page.evaluate(([file, width]) => window.pdfHarness.measureBare(file, width), [FILE, WIDTH]);

  // One untimed round, so that both sides start from the same disk and compiler caches.
  await open();
  await viewer();
  await open();
  await bare();

  const cold = { viewer: [], bare: [] };
  for (let run = 0; run < RUNS; run++) {
    const order = run % 2 ? ["bare", "viewer"] : ["viewer", "bare"];
    for (const side of order) {
      await open();
      cold[side].push(await (side === "viewer" ? viewer() : bare()));
    }
  }
  const warm = { viewer: [], bare: [] };
  await open();
  await viewer();
  await bare();
  for (let run = 0; run < RUNS; run++) {
    const order = run % 2 ? ["bare", "viewer"] : ["viewer", "bare"];
    for (const side of order) warm[side].push(await (side === "viewer" ? viewer() : bare()));
  }

  const report = {};
  for (const [name, times] of Object.entries({ cold, warm })) {
    const v = median(times.viewer);
    const b = median(times.bare);
    report[name] = { viewerMs: v, bareMs: b, ratio: v / b };
    console.log(
      `${name}: first page of 50 at ${WIDTH} px, median of ${RUNS}: viewer ${v.toFixed(1)} ms / bare renderer ${b.toFixed(1)} ms → ratio ${(v / b).toFixed(3)} (goal ≤ 1.10)`,
    );
  }
  mkdirSync("bench/out", { recursive: true });
  writeFileSync("bench/out/pdf-viewer.json", `${JSON.stringify({ runs: RUNS, width: WIDTH, ...report }, null, 2)}\n`);
} finally {
  await browser.close();
  await harness.stop();
  removeHarness(outDir);
}
