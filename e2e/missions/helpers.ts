// Steps shared by the mission journeys: the demo owner's token to prepare
// data through the service, a field worker paired on a phone, the owner's
// mission screens, and the screenshots to look at.
import { expect, type Page } from "@playwright/test";
import type { DevService } from "../devservice";
import { DEMO_OWNER, expectView, latestCode } from "../session/helpers";

/** The demo owner signed in through the service (not a page): a token to prepare data with. */
export async function ownerToken(service: DevService): Promise<string> {
  await service.request("POST", "/auth/login/request", { email: DEMO_OWNER });
  const code = await latestCode(service, DEMO_OWNER);
  const answer = await service.request("POST", "/auth/login/verify", { email: DEMO_OWNER, code });
  expect(answer.status).toBe(200);
  return ((await answer.json()) as { token: string }).token;
}

/** Calls the service as the owner; the answer's JSON. */
export async function asOwner<T = Record<string, unknown>>(
  service: DevService,
  token: string,
  method: string,
  path: string,
  body?: unknown,
): Promise<T> {
  const answer = await service.request(method, path, body, token);
  expect(answer.status, `${method} ${path}`).toBeLessThan(300);
  return (answer.status === 204 ? {} : await answer.json()) as T;
}

/** A new field worker of the demo company: their id and pairing code. */
export async function newFieldWorker(
  service: DevService,
  token: string,
  name: string,
): Promise<{ userId: string; code: string }> {
  return asOwner(service, token, "POST", "/team/field-users", { displayName: name });
}

/** Pairs the phone with the code and waits for the field screens. */
export async function pair(phone: Page, code: string): Promise<void> {
  await phone.goto("/");
  await phone.getByRole("button", { name: "Je suis salarié : j'ai un code d'accès" }).click();
  await phone.getByLabel("Code d'accès").fill(code);
  await phone.getByRole("button", { name: "Me connecter" }).click();
  await expect(phone.locator(".frame")).toHaveAttribute("data-view", /^terrain/);
}

/** "AAAA-MM-JJ" of today in Paris, the demo company's zone. */
export function todayInParis(offsetDays = 0): string {
  const date = new Date(Date.now() + offsetDays * 86_400_000);
  return new Intl.DateTimeFormat("en-CA", { timeZone: "Europe/Paris" }).format(date);
}

/** Opens "Mes chantiers" from the sidebar. */
export async function openMissionList(page: Page): Promise<void> {
  await page
    .getByRole("navigation", { name: "Navigation principale" })
    .getByRole("button", { name: "Mes chantiers" })
    .click();
  await expectView(page, "missions");
}

/** The row of the list whose title is `title`. */
export function missionRow(page: Page, title: string) {
  return page.locator(".mission-row").filter({ has: page.locator(".mission-row__title", { hasText: title }) });
}

/**
 * A screenshot to look at, under test-results/screens/: the window (the
 * sidebar layout keeps its sidebar fixed), or the whole page of a phone.
 */
export async function screenshot(page: Page, name: string, fullPage = false): Promise<void> {
  await page.screenshot({ path: `test-results/screens/${name}.png`, fullPage });
}

/** A small picture, as the phone's camera would give it. */
export const PHOTO_FILE = "testdata/pdf/not-a-pdf.png";

/** The keys of the signed-in user's cache on the device. */
export async function cachedKeys(page: Page): Promise<string[]> {
  return page.evaluate(async () => {
    const open = (name: string) =>
      new Promise<IDBDatabase>((resolve, reject) => {
        const request = indexedDB.open(name);
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
    const all = <T>(db: IDBDatabase, store: string, what: "getAll" | "getAllKeys") =>
      new Promise<T[]>((resolve, reject) => {
        const request = db.transaction(store).objectStore(store)[what]();
        request.onsuccess = () => resolve(request.result as T[]);
        request.onerror = () => reject(request.error);
      });
    const scopes = await open("ardoxa-scopes");
    const [current] = await all<{ userId: string }>(scopes, "meta", "getAll");
    scopes.close();
    if (!current) return [];
    const user = await open(`ardoxa-${current.userId}`);
    const keys = user.objectStoreNames.contains("cache") ? await all<string>(user, "cache", "getAllKeys") : [];
    user.close();
    return keys.map(String);
  });
}
