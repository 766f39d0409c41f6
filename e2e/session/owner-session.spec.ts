import { localDraftFixture } from "../../ui/core/store/draft-record.fixture";
import { expect, test } from "./demo-fixtures";
import { DEMO_OWNER, expectView, signIn } from "./helpers";

test.beforeEach(async ({ page, service }) => {
  await page.goto("/");
  await signIn(page, service, DEMO_OWNER);
  await expectView(page, "accueil");
  await expect(page.getByRole("heading", { name: "Bonjour Camille" })).toBeVisible();
});

test("restart keeps the session", async ({ page }) => {
  await page.reload();
  await expectView(page, "accueil");
  await expect(page.getByRole("button", { name: "Mon équipe" })).toBeVisible();
});

test("the service stopped at start starts offline on the cached profile, then online when it is back", async ({
  page,
  service,
}) => {
  await service.stop();
  await page.reload();
  await expectView(page, "accueil");
  // The sidebar says so and keeps only the screens that work offline.
  await expect(page.getByText("Il faut du réseau pour les autres écrans.")).toBeVisible();
  await expect(page.getByRole("button", { name: "Mon équipe" })).toBeDisabled();

  await service.start();
  // The network "comes back": the home is loaded online at once, without waiting for the 15 s check.
  await page.evaluate(() => window.dispatchEvent(new Event("online")));
  await expect(page.getByRole("button", { name: "Mon équipe" })).toBeEnabled();
  await expect(page.getByText("Il faut du réseau pour les autres écrans.")).toHaveCount(0);
});

test("a 401 on the token in use returns to sign-in", async ({ page, service }) => {
  await service.request("POST", "/dev/fail", { operation: "team", status: 401, code: "SESSION_INVALIDE", times: 1 });
  await page.getByRole("button", { name: "Mon équipe" }).click();
  await expectView(page, "connexion");
  expect(await page.evaluate(() => localStorage.getItem("ardoxa.session"))).toBeNull();
  // The next start shows sign-in too.
  await page.reload();
  await expectView(page, "connexion");
});

test("sign-out with unsent work shows the count, and signing out anyway wipes the device", async ({
  page,
  service,
}) => {
  const token = await page.evaluate(() => localStorage.getItem("ardoxa.session"));
  const me = (await (await service.request("GET", "/me", undefined, token ?? "")).json()) as { user: { id: string } };
  const database = `ardoxa-${me.user.id}`;
  // A local quote draft that has not reached the service yet, not due for another hour.
  const draft = localDraftFixture({ localDraftId: "d1", editedAtLocal: Date.now(), nextTryAt: Date.now() + 3_600_000 });
  await page.evaluate(
    async ({ name, draft }) => {
      const db = await new Promise<IDBDatabase>((resolve, reject) => {
        const open = indexedDB.open(name, 1);
        open.onsuccess = () => resolve(open.result);
        open.onerror = () => reject(open.error);
      });
      await new Promise<void>((resolve, reject) => {
        const tx = db.transaction("drafts", "readwrite");
        tx.objectStore("drafts").put(draft, "d1");
        tx.oncomplete = () => resolve();
        tx.onerror = () => reject(tx.error);
      });
      db.close();
    },
    { name: database, draft },
  );

  await page.getByRole("button", { name: "Me déconnecter" }).click();
  await expectView(page, "deconnexion");
  await expect(page.getByRole("heading", { name: "Me déconnecter ?" })).toBeVisible();
  await expect(page.getByText("1 envoi pas encore parti. Si vous vous déconnectez, ils seront perdus.")).toBeVisible();
  await page.getByRole("button", { name: "Rester" }).click();
  await expectView(page, "accueil");

  await page.getByRole("button", { name: "Me déconnecter" }).click();
  await page.getByRole("button", { name: "Me déconnecter quand même" }).click();
  await expectView(page, "connexion");
  expect(await page.evaluate(() => localStorage.getItem("ardoxa.session"))).toBeNull();
  const names = await page.evaluate(async () => (await indexedDB.databases()).map((d) => d.name));
  expect(names).not.toContain(database);
});
