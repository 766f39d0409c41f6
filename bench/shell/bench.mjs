// Start-up benchmark of the desktop shell against WebKitGTK's own MiniBrowser,
// measured the same way in the same run on a private X display.
//
// Each run: WebKitWebDriver launches the browser (the shell from its embedded
// assets, MiniBrowser from the same web build served over loopback HTTP),
// navigates to the page, and the page reports the first animation frame after
// its load event. Measured per run:
//   - time to the first rendered page: from the session request (launch) to
//     that frame, as wall-clock time (the page's timeOrigin + now());
//   - page load: navigation start to the end of the load event (the page's
//     own navigation timing), i.e. fetching and running the page;
//   - peak memory: the largest sum of resident memory (RSS) of the browser and
//     all its child processes (web and network processes), sampled every 20 ms
//     until 1.5 s after the first frame; also the same for the proportional
//     set size (PSS), which counts shared library pages once.
// MiniBrowser's pages come from a separate Node.js server whose memory is not
// counted; the shell's are inside its own process.
// The shell also loads the page by itself at start before WebDriver's
// navigation replaces it: that extra load counts against the shell.
//
// Environment: ARDOXA_SHELL (default build/shell/ardoxa), ARDOXA_WEB_DIST
// (default dist/), ARDOXA_BUILD_DIR (default build, for the asset totals),
// BENCH_RUNS (default 7), MINIBROWSER (its path; found with dpkg otherwise).

import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import {
  createSession,
  freePort,
  freshProfileDir,
  repoRoot,
  shellBinary,
  startDisplay,
  startProcess,
  startWebDriver,
  waitFor,
} from "../../e2e/shell/harness.mjs";

const runs = Number(process.env.BENCH_RUNS || 7);
const webDist = resolve(repoRoot, process.env.ARDOXA_WEB_DIST || "dist");
const buildDir = resolve(repoRoot, process.env.ARDOXA_BUILD_DIR || "build");

function findMiniBrowser() {
  if (process.env.MINIBROWSER) return process.env.MINIBROWSER;
  const files = execFileSync("dpkg", ["-L", "libwebkit2gtk-4.1-0"], { encoding: "utf8" }).split("\n");
  const found = files.find((f) => /\/MiniBrowser$/.test(f));
  if (!found) throw new Error("MiniBrowser not found in libwebkit2gtk-4.1-0");
  return found;
}

/** Proportional set size (bytes) of one process: shared pages divided among their users. */
function pss(pid) {
  try {
    const match = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8").match(/^Pss:\s+(\d+) kB/m);
    return match ? Number(match[1]) * 1024 : 0;
  } catch {
    return 0;
  }
}

/** Every process now running: its children by parent id and its resident memory (bytes). */
function processTable() {
  const children = new Map();
  const rss = new Map();
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const ppid = Number(fields[1]);
      const pages = Number(fields[21]);
      rss.set(Number(entry), pages * 4096);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(entry));
    } catch {
      // the process ended meanwhile
    }
  }
  return { children, rss };
}

/** Resident memory and proportional set size (bytes) of `root` and all its descendants. */
function treeMemory({ children, rss }, root) {
  const total = { rss: 0, pss: 0 };
  const queue = [root];
  while (queue.length) {
    const pid = queue.pop();
    total.rss += rss.get(pid) ?? 0;
    total.pss += pss(pid);
    queue.push(...(children.get(pid) ?? []));
  }
  return total;
}

// Runs in the page: resolves, after the load event, with the wall-clock time
// of the second animation frame (the first frame painted after load) and the
// load duration from navigation timing.
const afterLoad = `const done = arguments[arguments.length - 1];
  const report = () => requestAnimationFrame(() => requestAnimationFrame(() => {
    const nav = performance.getEntriesByType("navigation")[0];
    done({ frameAt: performance.timeOrigin + performance.now(), loadMs: nav.loadEventEnd - nav.startTime,
           url: location.href, mounted: document.getElementById("root")?.childElementCount ?? 0 });
  }));
  const loaded = () => { const nav = performance.getEntriesByType("navigation")[0]; return nav && nav.loadEventEnd > 0; };
  if (loaded()) report(); else addEventListener("load", () => setTimeout(report, 0), { once: true });`;

async function measure(display, { binary, args, env, url }) {
  const driver = await startWebDriver({ display, env });
  let peak = 0;
  let peakPss = 0;
  let sampling = true;
  const sampler = (async () => {
    while (sampling) {
      // The browser is the only child of WebKitWebDriver.
      const table = processTable();
      const pid = table.children.get(driver.process.child.pid)?.[0];
      if (pid) {
        const memory = treeMemory(table, pid);
        peak = Math.max(peak, memory.rss);
        peakPss = Math.max(peakPss, memory.pss);
      }
      await sleep(20);
    }
  })();
  try {
    const started = Date.now();
    const session = await createSession(driver, { binary, args });
    await session.command("POST", "/window/rect", { width: 1280, height: 800 });
    await session.navigate(url);
    const result = await session.command("POST", "/execute/async", { script: afterLoad, args: [] });
    if (!result.url.startsWith(url) || result.mounted !== 1) {
      throw new Error(`unexpected page state: ${JSON.stringify(result)}`);
    }
    await sleep(1500);
    sampling = false;
    await sampler;
    await session.command("DELETE").catch(() => undefined);
    return { firstFrameMs: result.frameAt - started, loadMs: result.loadMs, peakRss: peak, peakPss };
  } finally {
    sampling = false;
    await driver.stop();
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const mib = (bytes) => (bytes / 1048576).toFixed(1);

async function main() {
  const shell = shellBinary();
  const miniBrowser = findMiniBrowser();
  if (!existsSync(join(webDist, "index.html"))) throw new Error(`no web build at ${webDist}`);

  const display = await startDisplay();
  const uiPort = await freePort();
  const server = startProcess("node", [join(repoRoot, "scripts/serve-ui.mjs")], {
    env: { ...process.env, ARDOXA_WEB_DIST: webDist, ARDOXA_UI_PORT: String(uiPort) },
  });
  const uiUrl = `http://127.0.0.1:${uiPort}/`;
  await waitFor(async () => (await fetch(uiUrl)).ok, { what: "the UI server" });

  const results = { shell: [], miniBrowser: [] };
  try {
    // One warm-up of each (disk cache of the libraries), then alternate.
    for (let i = -1; i < runs; i++) {
      const profile = freshProfileDir();
      const shellRun = await measure(display.display, {
        binary: shell,
        args: [],
        env: { ARDOXA_AUTOMATION: "1", ARDOXA_PROFILE_DIR: profile },
        url: "ardoxa://localhost/",
      });
      rmSync(profile, { recursive: true, force: true });
      const miniRun = await measure(display.display, {
        binary: miniBrowser,
        args: ["--automation"],
        env: {},
        url: uiUrl,
      });
      if (i < 0) continue;
      results.shell.push(shellRun);
      results.miniBrowser.push(miniRun);
      console.log(
        `run ${i + 1}/${runs}: shell ${shellRun.firstFrameMs.toFixed(0)} ms, ${mib(shellRun.peakRss)} MiB; ` +
          `MiniBrowser ${miniRun.firstFrameMs.toFixed(0)} ms, ${mib(miniRun.peakRss)} MiB`,
      );
    }
  } finally {
    await server.stop();
    await display.stop();
  }

  const summary = {};
  for (const [name, list] of Object.entries(results)) {
    summary[name] = {
      firstFrameMs: median(list.map((r) => r.firstFrameMs)),
      loadMs: median(list.map((r) => r.loadMs)),
      peakRss: median(list.map((r) => r.peakRss)),
      peakPss: median(list.map((r) => r.peakPss)),
    };
  }
  const ratio = (key) => summary.shell[key] / summary.miniBrowser[key];
  const totalsFile = join(buildDir, "shell/generated/embedded_assets.json");
  const totals = existsSync(totalsFile) ? JSON.parse(readFileSync(totalsFile, "utf8")) : undefined;

  console.log(`\nShell start-up against MiniBrowser (median of ${runs} runs, windows of 1280 × 800)`);
  console.log(`${"".padEnd(34)}${"shell".padStart(12)}${"MiniBrowser".padStart(14)}${"ratio".padStart(8)}`);
  const row = (label, a, b, r) => console.log(`${label.padEnd(34)}${a.padStart(12)}${b.padStart(14)}${r.padStart(8)}`);
  row(
    "time to first rendered page",
    `${summary.shell.firstFrameMs.toFixed(0)} ms`,
    `${summary.miniBrowser.firstFrameMs.toFixed(0)} ms`,
    ratio("firstFrameMs").toFixed(2),
  );
  row(
    "page load (navigation timing)",
    `${summary.shell.loadMs.toFixed(0)} ms`,
    `${summary.miniBrowser.loadMs.toFixed(0)} ms`,
    ratio("loadMs").toFixed(2),
  );
  row(
    "peak memory (RSS, all processes)",
    `${mib(summary.shell.peakRss)} MiB`,
    `${mib(summary.miniBrowser.peakRss)} MiB`,
    ratio("peakRss").toFixed(2),
  );
  row(
    "peak memory (PSS, all processes)",
    `${mib(summary.shell.peakPss)} MiB`,
    `${mib(summary.miniBrowser.peakPss)} MiB`,
    ratio("peakPss").toFixed(2),
  );
  console.log("goal: time and memory ratios at most 1.10");
  if (totals) {
    console.log(
      `embedded assets: ${totals.files} files, ${totals.compressedBytes} bytes compressed ` +
        `for ${totals.uncompressedBytes} bytes (${(totals.compressedBytes / totals.uncompressedBytes).toFixed(3)})`,
    );
  } else {
    console.log(`embedded assets: ${totalsFile} not found (build the shell first)`);
  }

  const outDir = join(repoRoot, "bench/out");
  mkdirSync(outDir, { recursive: true });
  writeFileSync(
    join(outDir, "shell.json"),
    `${JSON.stringify(
      {
        runs,
        summary,
        ratios: {
          firstFrame: ratio("firstFrameMs"),
          load: ratio("loadMs"),
          peakRss: ratio("peakRss"),
          peakPss: ratio("peakPss"),
        },
        totals,
        results,
      },
      null,
      2,
    )}\n`,
  );
}

await main();
