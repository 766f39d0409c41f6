// The clients view in Chromium, against two development services: one whose
// company has 20 000 clients, one whose company has 200. From the click on
// "Mes clients" in the sidebar to the first rows on screen (the first frame
// that finds them in the page, which paints them): the two pages take turns, so that both see the
// same machine, and the median of several turns is kept after one to load
// the code. Prints "<clients> <median ms> <rows in the page>" per service.
//
//   node bench/clients-search/clients-view.mjs UI_URL BUILT_API_URL PORT...
import { execFileSync } from "node:child_process";
import { chromium } from "@playwright/test";

const [uiUrl, builtApiUrl, ...ports] = process.argv.slice(2);
const RUNS = Number(process.env.RUNS || 7);

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync("which", ["chromium"], { encoding: "utf8" }).trim();
}

async function signIn(service) {
  const post = (path, body) =>
    fetch(service + path, {
      method: "POST",
      headers: { "content-type": "application/json" },
      body: JSON.stringify(body),
    });
  await post("/auth/login/request", { email: "demo@ardoxa.test" });
  const { messages } = await (await fetch(`${service}/dev/mailbox`)).json();
  const code = messages.find((m) => m.kind === "CODE_CONNEXION").code;
  const { token } = await (await post("/auth/login/verify", { email: "demo@ardoxa.test", code })).json();
  return token;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

/** A page on the home of the service at `port`, its calls to the built address sent there. */
async function openPage(browser, port) {
  const service = `http://127.0.0.1:${port}`;
  const token = await signIn(service);
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  await context.route(`${builtApiUrl}/**`, (route) =>
    route.continue({ url: service + route.request().url().slice(builtApiUrl.length) }),
  );
  await context.addInitScript((value) => {
    localStorage.setItem("ardoxa.session", value);
    // Online even where the machine's only interface is the loopback one.
    Object.defineProperty(Navigator.prototype, "onLine", { configurable: true, get: () => true });
  }, token);
  const page = await context.newPage();
  // Waits for the home's loads (and the offline prefetch after them) to end:
  // no answer for 300 ms.
  page.quiet = () =>
    page.evaluate(async () => {
      const deadline = performance.now() + 10_000;
      let seen = -1;
      while (performance.now() < deadline) {
        const now = performance.getEntriesByType("resource").length;
        if (now === seen) return;
        seen = now;
        await new Promise((r) => setTimeout(r, 300));
      }
    });
  await page.goto(uiUrl);
  await page.waitForSelector('.frame[data-view="accueil"][data-layout="shell"]');
  return page;
}

/** Milliseconds from the click on "Mes clients" to the first rows on screen; then back home. */
async function turn(page) {
  await page.quiet();
  const spent = await page.evaluate(
    () =>
      new Promise((resolve) => {
        const entry = [...document.querySelectorAll("nav button")].find((b) => b.textContent === "Mes clients");
        const start = performance.now();
        entry.click();
        const look = () => {
          // The frame whose callbacks find the rows is the one that paints them.
          if (document.querySelector(".client-row")) resolve(performance.now() - start);
          else requestAnimationFrame(look);
        };
        requestAnimationFrame(look);
      }),
  );
  const rows = await page.locator(".client-row").count();
  const clients = Number((await page.locator(".client-row").first().getAttribute("aria-setsize")) ?? 0);
  await page.locator("nav button", { hasText: "Accueil" }).click();
  await page.waitForSelector('.frame[data-view="accueil"]');
  return { spent, rows, clients };
}

const browser = await chromium.launch({ executablePath: chromiumPath(), args: ["--disable-gpu", "--no-first-run"] });
try {
  const pages = [];
  for (const port of ports) pages.push(await openPage(browser, port));
  const results = pages.map(() => ({ times: [], rows: 0, clients: 0 }));
  for (let run = 0; run <= RUNS; run++) {
    for (const [index, page] of pages.entries()) {
      const { spent, rows, clients } = await turn(page);
      if (run > 0) results[index].times.push(spent);
      Object.assign(results[index], { rows, clients });
    }
  }
  for (const { times, rows, clients } of results) {
    if (process.env.VERBOSE) console.error(times.map((t) => t.toFixed(0)).join(" "));
    console.log(`${clients} ${median(times).toFixed(1)} ${rows}`);
  }
} finally {
  await browser.close();
}
