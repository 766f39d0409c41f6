// Screenshots of the main screens, kept under test-results/ for a look.
import type { Page } from "@playwright/test";

export async function screenshot(page: Page, name: string): Promise<void> {
  await page.screenshot({ path: `test-results/screens/${name}.png`, fullPage: false });
}
