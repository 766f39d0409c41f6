// Typing in the invoice editor, in Debian's Chromium on the built UI (dist/)
// against a development service: the time from a key to the next paint for
// keystrokes in the quantity of line 100 of a 200-line invoice draft, against
// the same keystrokes in the quantity of line 100 of a 200-line quote draft of
// the same lines, measured in the same run, alternating. Prints the p95
// (median of the rounds) and the ratio (goal: ≤ 1.2, and within one 60 Hz
// frame).
import { execFileSync, spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { chromium } from "@playwright/test";
import { apiUrl } from "../../config/build-settings.mjs";
import { freePort, portInUse } from "../../e2e/loopback-ports.mjs";
import { createUiServer } from "../../scripts/ui-server.mjs";

const KEYS = Number(process.env.BENCH_KEYS || 60);
const ROUNDS = Number(process.env.BENCH_RUNS || 3);
const OWNER = "demo@ardoxa.test";
const root = resolve(new URL("../..", import.meta.url).pathname);
const builtApi = apiUrl();

const chromiumPath = process.env.CHROMIUM || execFileSync("which", ["chromium"], { encoding: "utf8" }).trim();
const p95 = (values) => [...values].sort((a, b) => a - b)[Math.ceil(values.length * 0.95) - 1];
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The service, with the demo joinery.
const servicePort = await freePort();
const service = `http://127.0.0.1:${servicePort}`;
const dataDir = mkdtempSync(join(tmpdir(), "ardoxa-bench-invoice-"));
const child = spawn(
  join(root, "build/service/ardoxa-devservice"),
  ["--port", String(servicePort), "--data", dataDir, "--seed", "demo"],
  {
    stdio: "ignore",
  },
);
for (let i = 0; i < 200 && !(await portInUse(servicePort)); i++) await sleep(50);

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

// A 200-line quote draft and a 200-line invoice draft of the same lines.
await call("POST", "/auth/login/request", { email: OWNER });
const { token } = await call("POST", "/auth/login/verify", { email: OWNER, code: await latestCode() });
const line = (i) => ({
  catalogItemId: null,
  label: `Lame de parquet chêne, lot ${i + 1}`,
  unit: "M2",
  qtyMilli: 1000 + i * 125,
  unitPriceCents: 4500 + i,
  vatCategory: i % 2 ? "NORMAL" : "INTERMEDIAIRE",
});
const lines = Array.from({ length: 200 }, (_, i) => line(i));
// A client of its own, so that each draft is found by its client.
const client = await call("POST", "/clients", { name: "Banc d'essai de saisie" }, token);
await call(
  "POST",
  "/quotes",
  {
    clientId: client.id,
    site: null,
    note: null,
    validityDays: 30,
    depositBp: null,
    lines,
    localDraftId: crypto.randomUUID(),
    editedAt: new Date().toISOString(),
    baseEditedAt: null,
  },
  token,
);
await call(
  "POST",
  "/invoices",
  {
    clientId: client.id,
    site: null,
    operationDate: null,
    purchaseOrder: null,
    paymentDays: 30,
    note: null,
    lines: lines.map((l) => ({ ...l, nature: "BIEN" })),
  },
  token,
);
await call("DELETE", "/dev/mailbox");

// The service answers the page's origin on port 1420 only (CORS).
const uiPort = 1420;
if (await portInUse(uiPort)) throw new Error("Le port 1420 est pris : ce banc sert l'interface dessus.");
const ui = createUiServer({ roots: [join(root, "dist")], apiUrl: builtApi });
await new Promise((done) => ui.listen(uiPort, "127.0.0.1", done));
const browser = await chromium.launch({ executablePath: chromiumPath, args: ["--disable-gpu", "--no-first-run"] });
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

  const open = async (list, listView, editorView, back) => {
    const button = page.getByRole("button", { name: back });
    if (await button.count()) await button.click();
    else await page.getByRole("complementary").getByRole("button", { name: list }).click();
    await page.locator(`.frame[data-view="${listView}"]`).waitFor();
    await page.locator(".quote-row", { hasText: client.name }).first().click();
    await page.locator(`.frame[data-view="${editorView}"]`).waitFor();
    await page.getByRole("heading", { level: 1 }).waitFor();
  };
  const openQuote = () => open("Mes devis", "devis", "devis-brouillon", "Retour à mes devis");
  const openInvoice = () => open("Mes factures", "factures", "facture-brouillon", "Retour à mes factures");
  /** Keystrokes in `field`: a digit or letter, then its erasure, alternately. */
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

  // Rounds alternate the editors; each figure is the median of the rounds' p95.
  const rounds = { invoice: [], quote: [] };
  for (let round = 0; round < ROUNDS; round++) {
    await openInvoice();
    const invoiceLine = page.getByRole("group", { name: "Ligne 100", exact: true });
    await invoiceLine.waitFor();
    // One untimed series in each editor, so that every side starts warm.
    await measure(invoiceLine.getByLabel("Quantité"), "5");
    rounds.invoice.push(await measure(invoiceLine.getByLabel("Quantité"), "5"));

    await openQuote();
    const quoteLine = page.getByRole("group", { name: "Ligne 100", exact: true });
    await quoteLine.waitFor();
    await measure(quoteLine.getByLabel("Quantité"), "5");
    rounds.quote.push(await measure(quoteLine.getByLabel("Quantité"), "5"));
  }
  const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
  const invoice = median(rounds.invoice);
  const quote = median(rounds.quote);
  const ms = (v) => `${v.toFixed(1)} ms`;
  console.log(
    `typing, key to next paint, p95 of ${KEYS} keys, median of ${ROUNDS} rounds: quantity of line 100 of a 200-line invoice ${ms(invoice)} / of a 200-line quote ${ms(quote)} → ratio ${(invoice / quote).toFixed(2)} (goal: ≤ 1.2, p95 ≤ 16.7 ms)`,
  );
} finally {
  await browser.close();
  ui.close();
  child.kill("SIGTERM");
  await new Promise((done) => child.once("exit", done));
  rmSync(dataDir, { recursive: true, force: true });
}
