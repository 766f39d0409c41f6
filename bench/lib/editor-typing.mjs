// What the editor typing benches share: a development service with the demo
// joinery and its owner signed in, then the built UI (dist/) in Debian's
// Chromium signed in as that owner, with each key's time to the next paint
// recorded.
import { execFileSync, spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { chromium } from "@playwright/test";
import { apiUrl } from "../../config/build-settings.mjs";
import { freePort, portInUse } from "../../e2e/loopback-ports.mjs";
import { createUiServer } from "../../scripts/ui-server.mjs";

export const KEYS = Number(process.env.BENCH_KEYS || 60);
export const ROUNDS = Number(process.env.BENCH_RUNS || 3);
const OWNER = "demo@ardoxa.test";
const root = resolve(new URL("../..", import.meta.url).pathname);
const builtApi = apiUrl();

const p95 = (values) => [...values].sort((a, b) => a - b)[Math.ceil(values.length * 0.95) - 1];
export const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
export const ms = (v) => `${v.toFixed(1)} ms`;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

/** The demo service on a free port, its owner signed in: `call` and `token` to set up drafts. */
export async function startDemoService() {
  const port = await freePort();
  const service = `http://127.0.0.1:${port}`;
  const dataDir = mkdtempSync(join(tmpdir(), "ardoxa-bench-typing-"));
  const child = spawn(
    join(root, "build/service/ardoxa-devservice"),
    ["--port", String(port), "--data", dataDir, "--seed", "demo"],
    { stdio: "ignore" },
  );
  for (let i = 0; i < 200 && !(await portInUse(port)); i++) await sleep(50);

  const call = async (method, path, body, token) => {
    const headers = { "content-type": "application/json" };
    if (token) headers.authorization = `Bearer ${token}`;
    const answer = await fetch(service + path, {
      method,
      headers,
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    return answer.status === 204 ? null : answer.json();
  };
  const latestCode = async () => {
    for (;;) {
      const { messages } = await call("GET", "/dev/mailbox");
      const code = messages.find((m) => m.to === OWNER && m.kind === "CODE_CONNEXION")?.code;
      if (code) return code;
      await sleep(50);
    }
  };
  await call("POST", "/auth/login/request", { email: OWNER });
  const { token } = await call("POST", "/auth/login/verify", { email: OWNER, code: await latestCode() });
  const stop = async () => {
    child.kill("SIGTERM");
    await new Promise((done) => child.once("exit", done));
    rmSync(dataDir, { recursive: true, force: true });
  };
  return { service, call, token, latestCode, stop };
}

/**
 * The built UI on port 1420 (the only origin the service answers), signed in
 * as the demo owner on the home. `measure(field, key)` presses `key` and its
 * erasure alternately in `field` and gives the p95 of the keys' time to the
 * next paint.
 */
export async function openSignedInPage({ service, call, latestCode }) {
  await call("DELETE", "/dev/mailbox");
  const uiPort = 1420;
  if (await portInUse(uiPort)) throw new Error("Le port 1420 est pris : ce banc sert l'interface dessus.");
  const ui = createUiServer({ roots: [join(root, "dist")], apiUrl: builtApi });
  await new Promise((done) => ui.listen(uiPort, "127.0.0.1", done));
  const chromiumPath = process.env.CHROMIUM || execFileSync("which", ["chromium"], { encoding: "utf8" }).trim();
  const browser = await chromium.launch({ executablePath: chromiumPath, args: ["--disable-gpu", "--no-first-run"] });
  const close = async () => {
    await browser.close();
    ui.close();
  };
  try {
    const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
    await context.route(`${builtApi}/**`, (route) =>
      route.continue({ url: service + route.request().url().slice(builtApi.length) }),
    );
    // Only a loopback interface (a test namespace): the page is told it is online.
    await context.addInitScript(() => {
      Object.defineProperty(Navigator.prototype, "onLine", { configurable: true, get: () => true });
    });
    const page = await context.newPage();
    await page.goto(`http://127.0.0.1:${uiPort}/`);
    await page.getByLabel("Votre email").fill(OWNER);
    await page.getByRole("button", { name: "Recevoir mon code" }).click();
    await page.getByLabel("Code reçu par email").fill(await latestCode());
    await page.getByRole("button", { name: "Me connecter" }).click();
    await page.locator('.frame[data-view="accueil"]').waitFor();

    // Each key's time to the next paint: from the key, past the frame that shows it.
    await page.evaluate(() => {
      window.keyLatencies = [];
      document.addEventListener(
        "keydown",
        () => {
          const start = performance.now();
          requestAnimationFrame(() => setTimeout(() => window.keyLatencies.push(performance.now() - start), 0));
        },
        true,
      );
    });

    const measure = async (field, key) => {
      await field.click();
      await sleep(300);
      await page.evaluate(() => {
        window.keyLatencies = [];
      });
      for (let i = 0; i < KEYS; i++) {
        await page.keyboard.press(i % 2 ? "Backspace" : key);
        await sleep(40);
      }
      await sleep(200);
      const latencies = await page.evaluate(() => window.keyLatencies);
      // Let the autosave of these keystrokes pass before the next series.
      await sleep(1200);
      return p95(latencies);
    };
    return { page, measure, close };
  } catch (error) {
    await close();
    throw error;
  }
}

/** A line of parquet, the `i`-th of a long draft. */
export const parquetLine = (i) => ({
  catalogItemId: null,
  label: `Lame de parquet chêne, lot ${i + 1}`,
  unit: "M2",
  qtyMilli: 1000 + i * 125,
  unitPriceCents: 4500 + i,
  vatCategory: i % 2 ? "NORMAL" : "INTERMEDIAIRE",
});
