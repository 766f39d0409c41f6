// Test fixtures: a fresh development service per test, and pages whose calls
// to the built-in service address reach it. Any content-security-policy
// violation or uncaught page error fails the test.
import { type BrowserContext, test as base, expect, type Page } from "@playwright/test";
import { DevService } from "./devservice";

/** The service address the UI was built with. */
export const BUILT_API_URL = process.env.ARDOXA_API_URL || "http://127.0.0.1:3000";

interface Fixtures {
  service: DevService;
  /** Opens another browser context (another device) wired to the same service. */
  newDevice: () => Promise<Page>;
}

const pageProblems = new WeakMap<Page, string[]>();

async function wire(context: BrowserContext, service: DevService): Promise<void> {
  await context.route(`${BUILT_API_URL}/**`, (route) =>
    route.continue({ url: service.url + route.request().url().slice(BUILT_API_URL.length) }),
  );
  await context.addInitScript(() => {
    document.addEventListener("securitypolicyviolation", (e) => {
      console.error(`CSP violation: ${e.violatedDirective} ${e.blockedURI}`);
    });
  });
  // Where the only network interface is the loopback one (a test machine's
  // own network namespace), Chromium says it is offline although the service
  // answers on 127.0.0.1. Pages are told they are online, and then follow the
  // online and offline events (those of `context.setOffline` among them).
  await context.addInitScript(() => {
    let online = true;
    Object.defineProperty(Navigator.prototype, "onLine", { configurable: true, get: () => online });
    window.addEventListener("offline", () => (online = false), true);
    window.addEventListener("online", () => (online = true), true);
  });
  context.on("page", watch);
}

function watch(page: Page): void {
  const problems: string[] = [];
  pageProblems.set(page, problems);
  page.on("pageerror", (err) => problems.push(`page error: ${err.message}`));
  page.on("console", (msg) => {
    const text = msg.text();
    if (/CSP violation|Content Security Policy/i.test(text)) problems.push(text);
  });
}

export const test = base.extend<Fixtures>({
  // biome-ignore lint/correctness/noEmptyPattern: Playwright reads the fixture list from this pattern
  service: async ({}, use) => {
    const service = await DevService.start();
    await use(service);
    await service.dispose();
  },
  context: async ({ context, service }, use) => {
    await wire(context, service);
    await use(context);
  },
  page: async ({ page }, use) => {
    if (!pageProblems.has(page)) watch(page);
    await use(page);
    expect(pageProblems.get(page) ?? [], "no policy violation nor page error").toEqual([]);
  },
  newDevice: async ({ browser, service }, use) => {
    const contexts: BrowserContext[] = [];
    const pages: Page[] = [];
    await use(async () => {
      const context = await browser.newContext();
      contexts.push(context);
      await wire(context, service);
      const page = await context.newPage();
      pages.push(page);
      return page;
    });
    for (const page of pages) expect(pageProblems.get(page) ?? []).toEqual([]);
    for (const context of contexts) await context.close();
  },
});

/** The device loses (or gets back) the network: requests fail, and the page is told. */
export async function setDeviceOffline(context: BrowserContext, page: Page, offline: boolean): Promise<void> {
  await context.setOffline(offline);
  await page.evaluate((off) => {
    if (navigator.onLine === off) window.dispatchEvent(new Event(off ? "offline" : "online"));
  }, offline);
}

export { expect };
