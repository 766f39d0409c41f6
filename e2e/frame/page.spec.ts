import { expect, test } from "../fixtures";

test("the built page loads under the production policy", async ({ page }) => {
  const response = await page.goto("/un/chemin/inconnu");
  expect(response?.headers()["content-type"]).toContain("text/html");
  expect(response?.headers()["content-security-policy"]).toContain("script-src 'self' 'wasm-unsafe-eval' 'sha256-");
  await expect(page).toHaveTitle("Ardoxa");
  await expect(page.locator("#root > *")).toHaveCount(1);
  const font = await page.evaluate(() => getComputedStyle(document.body).fontFamily);
  expect(font).toContain("Inter");
});
