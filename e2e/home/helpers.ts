// Steps shared by the home and approval journeys: the demo owner signed in,
// the service's clock, its mailbox and the screenshots to look at.
import { expect, type Page } from "@playwright/test";
import type { DevService } from "../devservice";
import { DEMO_OWNER, expectView, signIn } from "../session/helpers";

export interface MailboxMessage {
  to: string;
  subject: string;
  text: string;
  kind: string;
}

/** Opens the page and signs the demo owner in: the home is shown. */
export async function openDemoHome(page: Page, service: DevService): Promise<void> {
  await page.goto("/");
  await signIn(page, service, DEMO_OWNER);
  await expectView(page, "accueil");
  await expect(page.getByRole("heading", { level: 1, name: "Bonjour Camille" })).toBeVisible();
}

/** Moves the service's clock forward. */
export async function advanceClock(service: DevService, seconds: number): Promise<void> {
  const answer = await service.request("POST", "/dev/clock", { advanceSeconds: seconds });
  expect(answer.status).toBe(200);
}

/** The messages the service sent to clients (codes left out). */
export async function sentMessages(service: DevService): Promise<MailboxMessage[]> {
  const answer = await service.request("GET", "/dev/mailbox");
  const { messages } = (await answer.json()) as { messages: MailboxMessage[] };
  return messages.filter((message) => message.kind === "MESSAGE");
}

/** The session token of the page, to call the service as the owner. */
export async function tokenOf(page: Page): Promise<string> {
  return (await page.evaluate(() => localStorage.getItem("ardoxa.session"))) ?? "";
}

/** Seconds from the service's now to the next local midnight of the home data. */
export async function secondsToMidnight(service: DevService, token: string): Promise<number> {
  const home = (await (await service.request("GET", "/home", undefined, token)).json()) as {
    serverNow: string;
    nextBoundary: string;
  };
  return Math.ceil((Date.parse(home.nextBoundary) - Date.parse(home.serverNow)) / 1000);
}

/** A screenshot of the whole page, to look at, under test-results/screens/. */
export async function screenshot(page: Page, name: string): Promise<void> {
  await page.screenshot({ path: `test-results/screens/${name}.png`, fullPage: true });
}

/** The titles of the points shown. */
export function pointTitles(page: Page) {
  return page.locator(".point__title");
}

/** The point whose title holds `text`. */
export function pointWith(page: Page, text: string | RegExp) {
  return page.locator(".point").filter({ has: page.locator(".point__title", { hasText: text }) });
}
