// The three settings entries of the company open their step alone and come
// back to "Réglages".
import { expect, test } from "../session/demo-fixtures";
import { DEMO_OWNER, expectView, signIn } from "../session/helpers";
import { drawSignature, expectStep, screenshot } from "./helpers";

test("Mon entreprise, Taux et cotisations, Ma signature et mon tampon", async ({ page, service }) => {
  await page.goto("/");
  await signIn(page, service, DEMO_OWNER);
  await expectView(page, "accueil");
  const openSettings = async () => {
    await page.getByRole("button", { name: "Réglages" }).click();
    await expectView(page, "reglages");
  };
  await openSettings();

  // The identity alone keeps its step number, its SIRET filled in.
  await page.getByRole("button", { name: "Mon entreprise" }).click();
  await expectStep(page, "Étape 1 sur 6", "Votre entreprise");
  await expect(page.getByLabel("Numéro SIRET (14 chiffres)")).toHaveValue("84231576000012");
  await page.getByRole("button", { name: "Retour", exact: true }).click();
  await expectView(page, "reglages");

  // The taxes alone, from the confirmed answers, without step number.
  await page.getByRole("button", { name: "Taux et cotisations" }).click();
  await expectStep(page, null, "Vos taux");
  await expect(page.getByText(/Étape \d sur 6/)).toHaveCount(0);
  await expect(
    page.getByRole("group", { name: "Facturez-vous la TVA à vos clients ?" }).getByRole("radio", { name: "Oui" }),
  ).toBeChecked();
  await screenshot(page, "settings-taxes-alone");
  await page.getByRole("button", { name: "Voir mes taux" }).click();
  await page.getByRole("button", { name: "Je confirme ces taux" }).click();
  await expectView(page, "reglages");

  // The signature alone: the saved one, the stamp, a new drawing saved.
  await page.getByRole("button", { name: "Ma signature et mon tampon" }).click();
  await expectStep(page, null, "Votre signature");
  await expect(page.getByRole("img", { name: "Votre signature" })).toBeVisible();
  await expect(page.getByRole("img", { name: "Tampon de l'entreprise" })).toBeVisible();
  await expect(page.getByRole("button", { name: "Plus tard" })).toHaveCount(0);
  await screenshot(page, "settings-signature-alone");
  await page.getByRole("button", { name: "Retour", exact: true }).click();
  await expectView(page, "reglages");
  await page.getByRole("button", { name: "Ma signature et mon tampon" }).click();
  await page.getByRole("button", { name: "Effacer" }).click();
  await drawSignature(page);
  await page.getByRole("button", { name: "Enregistrer ma signature" }).click();
  await expectView(page, "reglages");
});
