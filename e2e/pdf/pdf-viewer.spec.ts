// The PDF pieces in Chromium with the real renderer, on the fixtures of
// testdata/pdf/, through a test page served beside the web build under the
// production policy. Any policy violation or page error fails the test.
import { mkdirSync } from "node:fs";
import type { Page } from "@playwright/test";
import { BUILT_API_URL, expect, test } from "../fixtures";
import { buildHarness, HARNESS_PAGE, removeHarness, serveHarness } from "./harness-build.mjs";

const ERROR = "Impossible d'afficher cette page.";
const SCREENSHOTS = "test-results/pdf";

// One build of the test page for the whole file, its tests in order.
test.describe.configure({ mode: "default" });

let outDir = "";
let harness: { origin: string; stop: () => Promise<void> };

test.beforeAll(async () => {
  test.setTimeout(120_000);
  outDir = await buildHarness();
  harness = await serveHarness({ outDir, apiUrl: BUILT_API_URL });
  mkdirSync(SCREENSHOTS, { recursive: true });
});

test.afterAll(async () => {
  await harness?.stop();
  if (outDir) removeHarness(outDir);
});

async function open(page: Page) {
  await page.goto(`${harness.origin}${HARNESS_PAGE}`);
  await page.waitForFunction(() => window.pdfHarness !== undefined);
}

/** The drawing surface's size, and the colour of a point of the page given in PDF units. */
function surface(page: Page, at?: { x: number; y: number; pageWidth: number }) {
  return page.evaluate((point) => {
    const canvas = document.querySelector<HTMLCanvasElement>(".pdf-page__surface");
    if (!canvas) return null;
    const box = document.querySelector(".pdf-page")?.getBoundingClientRect().width ?? 0;
    let pixel: number[] | null = null;
    if (point) {
      const scale = canvas.width / point.pageWidth;
      const data = canvas
        .getContext("2d")
        ?.getImageData(Math.round(point.x * scale), Math.round(point.y * scale), 1, 1);
      pixel = data ? [...data.data.slice(0, 3)] : null;
    }
    return { width: canvas.width, height: canvas.height, box, pixel };
  }, at);
}

const A4_WIDTH = 595.28;
const A4_HEIGHT = 841.89;
/** The centre of the JPEG 2000 picture at the top right of one-page.pdf. */
const PICTURE = { x: A4_WIDTH - 56 - 36, y: 84, pageWidth: A4_WIDTH };

for (const [ratio, drawn] of [
  [1, 1],
  [3, 2],
] as const) {
  test.describe(`on a screen of pixel ratio ${ratio}`, () => {
    test.use({ deviceScaleFactor: ratio });

    test(`page 1 is drawn at the container's width × ${drawn}, with its picture decoded`, async ({ page }) => {
      await open(page);
      await page.evaluate(() => window.pdfHarness?.show({ file: "/fixtures/one-page.pdf", width: 612 }));
      const picture = page.getByRole("img", { name: "Page 1 sur 1" });
      await expect(picture).toBeVisible();
      await expect.poll(async () => (await surface(page, PICTURE))?.pixel?.join(",")).not.toBe("255,255,255");
      const drawnSurface = await surface(page, PICTURE);
      expect(drawnSurface?.box).toBe(612);
      expect(drawnSurface?.width).toBe(Math.floor(612 * drawn));
      expect(drawnSurface?.height).toBe(Math.floor(A4_HEIGHT * ((612 * drawn) / A4_WIDTH)));
      // The picture's gradient: blue and green, little red.
      const [red, green, blue] = drawnSurface?.pixel ?? [];
      expect(red).toBeLessThan(120);
      expect(green).toBeGreaterThan(80);
      expect(blue).toBeGreaterThan(80);
      const box = await picture.boundingBox();
      expect((box?.height ?? 0) / (box?.width ?? 1)).toBeCloseTo(A4_HEIGHT / A4_WIDTH, 2);
      await page.screenshot({ path: `${SCREENSHOTS}/one-page-ratio-${ratio}.png` });
    });
  });
}

test("the renderer loads with the first PDF, and every data file comes from /pdfjs/", async ({ page }) => {
  const requests: string[] = [];
  page.on("request", (request) => requests.push(request.url()));
  await open(page);
  const beforeAnyPdf = requests.map((url) => new URL(url).pathname);
  expect(beforeAnyPdf.filter((path) => /\/assets\/pdf(\.worker\.min)?-/.test(path))).toEqual([]);

  await page.evaluate(() => window.pdfHarness?.show({ file: "/fixtures/one-page.pdf", width: 500 }));
  await expect(page.getByRole("img", { name: "Page 1 sur 1" })).toBeVisible();
  await expect.poll(async () => (await surface(page, PICTURE))?.pixel?.join(",")).not.toBe("255,255,255");

  const paths = requests.map((url) => {
    const address = new URL(url);
    expect(address.origin, url).toBe(harness.origin);
    return address.pathname;
  });
  expect(paths).toContain("/pdfjs/wasm/openjpeg.wasm");
  expect(paths.filter((path) => /^\/assets\/pdf-[\w-]+\.js$/.test(path))).toHaveLength(1);
  expect(paths.filter((path) => /^\/assets\/pdf\.worker\.min-[\w-]+\.mjs$/.test(path))).toHaveLength(1);
  const ownCode = (path: string) =>
    path === HARNESS_PAGE || path.startsWith("/assets/") || path.startsWith("/fixtures/");
  expect(paths.filter((path) => !ownCode(path) && !path.startsWith("/pdfjs/"))).toEqual([]);
});

test("resizing the container draws the page again at the new width", async ({ page }) => {
  await open(page);
  await page.evaluate(() => window.pdfHarness?.show({ file: "/fixtures/fifty-pages.pdf", width: 400 }));
  await expect(page.getByRole("img", { name: "Page 1 sur 50" })).toBeVisible();
  await expect.poll(async () => (await surface(page))?.width).toBe(400);
  await page.evaluate(() => window.pdfHarness?.update({ width: 733 }));
  await expect.poll(async () => (await surface(page))?.width).toBe(733);
  expect((await surface(page))?.height).toBe(Math.floor(A4_HEIGHT * (733 / A4_WIDTH)));
  await expect(page.getByText(ERROR)).toHaveCount(0);
});

test("paging quickly through 50 pages never shows the page error", async ({ page }) => {
  await open(page);
  await page.evaluate(() => window.pdfHarness?.show({ file: "/fixtures/fifty-pages.pdf", width: 500 }));
  await expect(page.getByRole("img", { name: "Page 1 sur 50" })).toBeVisible();
  await page.evaluate(async () => {
    for (let next = 2; next <= 30; next++) {
      window.pdfHarness?.update({ page: next });
      await new Promise((resolve) => setTimeout(resolve, next % 3 === 0 ? 0 : 8));
    }
  });
  await expect(page.getByRole("img", { name: "Page 30 sur 50" })).toBeVisible();
  // Page 30's progress bar reaches 30/50 of the line: a point at 55 % of it is drawn blue.
  const bar = { x: 56 + (A4_WIDTH - 112) * 0.55, y: 794, pageWidth: A4_WIDTH };
  await expect.poll(async () => (await surface(page, bar))?.pixel?.join(",")).not.toBe("255,255,255");
  await expect(page.getByText(ERROR)).toHaveCount(0);
  await page.screenshot({ path: `${SCREENSHOTS}/page-30-of-50.png` });
});

for (const [what, file] of [
  ["a damaged file", "/fixtures/damaged.pdf"],
  ["a file that is not a PDF", "/fixtures/not-a-pdf.png"],
]) {
  test(`${what} shows the error in place of the page`, async ({ page }) => {
    await open(page);
    await page.evaluate((address) => window.pdfHarness?.show({ file: address }), file);
    await expect(page.getByText(ERROR)).toBeVisible();
    expect(await page.evaluate(() => window.pdfHarness?.state())).toEqual({ error: true, pages: null });
    await expect(page.locator(".pdf-page")).toHaveCount(0);
  });
}

test("signature outlines on a normal and a narrow page, and pointing places blocks", async ({ page }) => {
  await page.setViewportSize({ width: 1100, height: 900 });
  await open(page);
  await page.evaluate(() =>
    window.pdfHarness?.show({
      file: "/fixtures/one-page.pdf",
      width: 520,
      placing: true,
      ghosts: [
        { page: 1, x: 0.75, y: 0.88, size: "NORMAL", kind: "COMPLET" },
        { page: 1, x: 0, y: 0.3, size: "PETIT", kind: "PARAPHE" },
      ],
    }),
  );
  const button = page.getByRole("button", { name: "Page 1 sur 1" });
  await expect(button).toBeVisible();
  await expect(page.locator(".pdf-page__ghost")).toHaveCount(2);
  await expect.poll(async () => (await surface(page, PICTURE))?.pixel?.join(",")).not.toBe("255,255,255");
  await page.screenshot({ path: `${SCREENSHOTS}/outlines-a4.png` });

  const box = await button.boundingBox();
  if (!box) throw new Error("no page box");
  await page.mouse.click(box.x + box.width * 0.25, box.y + box.height * 0.5);
  await page.mouse.click(box.x + box.width - 2, box.y + box.height / 2);
  await button.focus();
  await page.keyboard.press("Enter");
  await page.keyboard.press(" ");
  const placed = await page.evaluate(() => window.pdfHarness?.placed ?? []);
  expect(placed).toHaveLength(4);
  expect(placed[0]?.x).toBeCloseTo(0.25, 2);
  expect(placed[0]?.y).toBeCloseTo(0.5, 2);
  expect(placed[1]?.x).toBeGreaterThan(0.99);
  expect(placed[1]?.x).toBeLessThanOrEqual(1);
  expect(placed.slice(2)).toEqual([
    { x: 0.75, y: 0.88 },
    { x: 0.75, y: 0.88 },
  ]);
  // The space bar did not scroll the page.
  expect(await page.evaluate(() => window.scrollY)).toBe(0);

  // A large complete block on a page narrower than 299 units takes the page's whole width.
  await page.evaluate(() =>
    window.pdfHarness?.show({
      file: "/fixtures/narrow-page.pdf",
      width: 300,
      ghosts: [{ page: 1, x: 0.5, y: 0.85, size: "GRAND", kind: "COMPLET" }],
    }),
  );
  const narrow = page.getByRole("img", { name: "Page 1 sur 1" });
  await expect(narrow).toBeVisible();
  const ghost = page.locator(".pdf-page__ghost");
  await expect(ghost).toHaveText("Signature, tampon et date");
  // The drawn page fills the box inside its border.
  const drawnPage = page.locator(".pdf-page__surface");
  const [pageBox, ghostBox] = [await drawnPage.boundingBox(), await ghost.boundingBox()];
  expect(ghostBox?.x).toBeCloseTo(pageBox?.x ?? 0, 1);
  expect(ghostBox?.width).toBeCloseTo(pageBox?.width ?? 0, 1);
  expect((ghostBox?.y ?? 0) + (ghostBox?.height ?? 0)).toBeLessThanOrEqual(
    (pageBox?.y ?? 0) + (pageBox?.height ?? 0) + 1,
  );
  await page.screenshot({ path: `${SCREENSHOTS}/outlines-narrow.png` });
});

test("taking the bytes away removes the page", async ({ page }) => {
  await open(page);
  await page.evaluate(() => window.pdfHarness?.show({ file: "/fixtures/one-page.pdf" }));
  await expect(page.getByRole("img", { name: "Page 1 sur 1" })).toBeVisible();
  await page.evaluate(() => window.pdfHarness?.clear());
  await expect(page.locator(".pdf-page")).toHaveCount(0);
  expect(await page.evaluate(() => window.pdfHarness?.state())).toEqual({ error: false, pages: null });
});
