import { expect, test } from "../fixtures";
import { expectView, latestCode } from "./helpers";

test("sign-up, the e-mailed code, and an owner whose onboarding is not complete lands on it", async ({
  page,
  service,
}) => {
  await page.goto("/");
  await expect(page.getByRole("heading", { name: "Me connecter" })).toBeVisible();
  await expect(page.locator(".frame")).toHaveAttribute("data-layout", "entry");
  await page.getByRole("button", { name: "Créer mon compte" }).click();
  await expect(page.getByRole("heading", { name: "Créer mon compte" })).toBeVisible();
  await page.getByLabel("Nom de votre entreprise").fill("Plomberie Durand");
  await page.getByLabel("Votre prénom").fill("Lucie");
  await page.getByLabel("Votre email").fill("lucie@example.fr");
  await page.getByRole("button", { name: "Créer mon compte" }).click();

  // Sign-in opens in its code step, the e-mail filled in.
  await expect(page.getByText("Si un compte existe pour cet email, un code vient d'être envoyé.")).toBeVisible();
  await expect(page.getByLabel("Votre email")).toHaveValue("lucie@example.fr");
  await page.getByLabel("Code reçu par email").fill("000000");
  await page.getByRole("button", { name: "Me connecter" }).click();
  await expect(page.getByRole("alert")).toHaveText("Le code n'est pas bon ou a expiré. Demandez-en un nouveau.");

  await page.getByLabel("Code reçu par email").fill(await latestCode(service, "lucie@example.fr"));
  await page.getByRole("button", { name: "Me connecter" }).click();
  await expectView(page, "parcours");
  await expect(page.getByRole("heading", { name: "Votre entreprise" })).toBeVisible();
  await expect(page.getByText("Étape 1 sur 6")).toBeVisible();

  // The session survives a restart of the page.
  await page.reload();
  await expectView(page, "parcours");
});
