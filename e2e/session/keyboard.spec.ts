// The first screens by keyboard alone: signing in, the French checks of the
// e-mail field, the focus after each navigation, and Escape on the sign-out
// confirmation.
import { localDraftFixture } from "../../ui/core/store/draft-record.fixture";
import { expect, test } from "./demo-fixtures";
import { DEMO_OWNER, expectView, latestCode } from "./helpers";

const shot = (name: string) => ({ path: `test-results/screens/first-screens/${name}.png`, fullPage: true });

test("signs in by keyboard: the address, Enter, the code, Enter, and the home", async ({ page, service }) => {
  await page.goto("/");
  await expect(page.locator("html")).toHaveAttribute("lang", "fr");
  await expect(page.getByRole("heading", { name: "Me connecter" })).toBeFocused();
  await page.keyboard.press("Tab");
  await expect(page.getByLabel("Votre email")).toBeFocused();
  await page.keyboard.type(DEMO_OWNER);
  await page.keyboard.press("Enter");
  await expect(page.getByText("Si un compte existe pour cet email, un code vient d'être envoyé.")).toBeVisible();
  await expect(page.getByLabel("Code reçu par email")).toBeFocused();
  await page.screenshot(shot("sign-in-code"));
  await page.keyboard.type(await latestCode(service, DEMO_OWNER));
  await page.keyboard.press("Enter");
  await expectView(page, "accueil");
  await expect(page.getByRole("heading", { name: "Bonjour Camille" })).toBeFocused();
});

test("checks the e-mail in French next to the field, with no browser bubble", async ({ page, service }) => {
  await page.goto("/");
  const email = page.getByLabel("Votre email");
  await email.focus();
  await page.keyboard.press("Enter");
  await expect(page.locator(".field__problem")).toHaveText("valeur requise");
  await expect(email).toHaveAttribute("aria-invalid", "true");
  await expect(email).toBeFocused();

  await page.keyboard.type("camille@");
  await expect(page.locator(".field__problem")).toHaveCount(0);
  await page.keyboard.press("Enter");
  await expect(page.locator(".field__problem")).toHaveText("adresse email invalide");
  await page.screenshot(shot("sign-in-invalid-email"));
  // The browser was asked to check nothing, and nothing was sent.
  expect(await page.evaluate(() => [...document.forms].map((form) => [form.noValidate, form.checkValidity()]))).toEqual(
    [[true, true]],
  );
  const mailbox = (await (await service.request("GET", "/dev/mailbox")).json()) as { messages: { kind: string }[] };
  expect(mailbox.messages.filter((m) => m.kind === "CODE_CONNEXION")).toEqual([]);
  await expect(page.getByLabel("Code reçu par email")).toHaveCount(0);
});

test.describe("signed in", () => {
  test.beforeEach(async ({ page, service }) => {
    await page.goto("/");
    await page.getByLabel("Votre email").fill(DEMO_OWNER);
    await page.getByRole("button", { name: "Recevoir mon code" }).click();
    await page.getByLabel("Code reçu par email").fill(await latestCode(service, DEMO_OWNER));
    await page.getByRole("button", { name: "Me connecter" }).click();
    await expectView(page, "accueil");
  });

  test("each view opened puts the focus on its heading, and Retour too", async ({ page }) => {
    // In a narrow window, where each view has its own "Retour".
    await page.setViewportSize({ width: 900, height: 800 });
    await page.getByRole("button", { name: "Mon équipe" }).click();
    await expect(page.getByRole("heading", { name: "Mon équipe" })).toBeFocused();
    await page.keyboard.press("Tab");
    await expect(page.locator(":focus")).not.toHaveJSProperty("tagName", "BODY");
    await page.getByRole("button", { name: "Retour", exact: true }).click();
    await expect(page.getByRole("heading", { name: "Bonjour Camille" })).toBeFocused();
    // A view loaded on demand gets it too, once drawn.
    await page.getByRole("button", { name: "Réglages" }).click();
    await expect(page.getByRole("heading", { name: "Réglages" })).toBeFocused();
  });

  test("Escape on the sign-out confirmation stays, and the focus returns to Me déconnecter", async ({
    page,
    service,
  }) => {
    const token = await page.evaluate(() => localStorage.getItem("ardoxa.session"));
    const me = (await (await service.request("GET", "/me", undefined, token ?? "")).json()) as {
      user: { id: string };
    };
    // A local draft not sent yet (not due for an hour), so that signing out asks first.
    const draft = localDraftFixture({
      localDraftId: "d1",
      editedAtLocal: Date.now(),
      nextTryAt: Date.now() + 3_600_000,
    });
    await page.evaluate(
      async ({ name, draft }) => {
        const db = await new Promise<IDBDatabase>((resolve, reject) => {
          const open = indexedDB.open(name);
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
      { name: `ardoxa-${me.user.id}`, draft },
    );

    const signOut = page.getByRole("button", { name: "Me déconnecter" });
    await signOut.focus();
    await page.keyboard.press("Enter");
    await expectView(page, "deconnexion");
    const dialog = page.getByRole("alertdialog", { name: "Me déconnecter ?" });
    await expect(dialog).toContainText("1 envoi pas encore parti. Si vous vous déconnectez, ils seront perdus.");
    await expect(dialog.getByRole("button", { name: "Rester" })).toBeFocused();
    await page.keyboard.press("Tab");
    await expect(dialog.getByRole("button", { name: "Me déconnecter quand même" })).toBeFocused();
    await page.keyboard.press("Tab");
    await expect(dialog.getByRole("button", { name: "Rester" })).toBeFocused();
    await page.screenshot(shot("sign-out-confirmation"));
    await page.keyboard.press("Escape");
    await expectView(page, "accueil");
    await expect(signOut).toBeFocused();
    expect(await page.evaluate(() => localStorage.getItem("ardoxa.session"))).not.toBeNull();
    await page.screenshot(shot("home-after-stay"));
  });
});
