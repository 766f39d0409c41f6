// The identity step's ways to the form: a closed establishment, a number the
// directory does not know, too many lookups; and a directory identity
// corrected, which keeps its unknown legal form.
import { expect, test } from "../fixtures";
import { expectStep, newOwner, onboardingState, screenshot } from "./helpers";

test("closed, not found and too many lookups open the form with their notices", async ({ page, service }) => {
  await newOwner(page, service, "morel@platrerie.fr");
  const siret = page.getByLabel("Numéro SIRET (14 chiffres)");
  const search = page.getByRole("button", { name: "Rechercher" });
  const back = page.getByRole("button", { name: "Revenir au numéro SIRET" });

  // Closed: the form filled from the directory, with the closed notice.
  await siret.fill("83456789000019");
  await search.click();
  await expect(
    page.getByText("Cet établissement est indiqué comme fermé. Vérifiez votre numéro, ou complétez vos informations."),
  ).toBeVisible();
  await expect(page.getByLabel("Nom de l'entreprise")).toHaveValue("Plâtrerie Morel");
  await expect(page.getByLabel("Code postal")).toHaveValue("44000");
  await expect(page.getByLabel("Forme de l'entreprise")).toHaveValue("5499");
  await screenshot(page, "1-identity-form-closed");

  // Not found: the SIRET alone.
  await back.click();
  await expectStep(page, "Étape 1 sur 6", "Votre entreprise");
  await siret.fill("73282932000074");
  await search.click();
  await expect(
    page.getByText("Aucune entreprise ne correspond à ce numéro. Vérifiez-le, ou complétez vos informations."),
  ).toBeVisible();
  await expect(page.getByLabel("Nom de l'entreprise")).toHaveValue("");

  // Too many lookups: the form with the SIRET alone and the incomplete notice.
  await service.request("POST", "/dev/fail", {
    operation: "lookup",
    status: 429,
    code: "TROP_D_ESSAIS",
    retryAfter: 60,
  });
  await back.click();
  await siret.fill("73282932000074");
  await search.click();
  await expect(page.getByText("Nous n'avons pas pu tout retrouver. Complétez ces informations.")).toBeVisible();
  await page.getByLabel("Nom de l'entreprise").fill("Plomberie Test");
  await page.getByLabel("Adresse", { exact: true }).fill("1 place du Marché");
  await page.getByLabel("Code postal").fill("44000");
  await page.getByLabel("Ville").fill("Nantes");
  await page.getByLabel("Forme de l'entreprise").selectOption({ label: "SAS" });
  await page.getByRole("button", { name: "Continuer" }).click();
  await expectStep(page, "Étape 2 sur 6", "Votre métier");
  const state = await onboardingState(page, service);
  expect(state.identity).toMatchObject({ siret: "73282932000074", source: "MANUAL", legalFormCode: "5710" });
});

test("a directory identity corrected keeps SIRENE and its unknown legal form; another failure shows its message", async ({
  page,
  service,
}) => {
  await newOwner(page, service, "philatelie@louvre.fr");
  await service.request("POST", "/dev/fail", { operation: "lookup", status: 500 });
  await page.getByLabel("Numéro SIRET (14 chiffres)").fill("356 000 000 48202");
  await page.getByRole("button", { name: "Rechercher" }).click();
  await expect(page.getByRole("alert")).toHaveText("Une erreur est survenue. Réessayez.");
  await page.getByRole("button", { name: "Rechercher" }).click();
  await expect(page.locator(".identity-card")).toContainText("Autre forme");
  await page.getByRole("button", { name: "Corriger" }).click();
  await expect(page.locator(".notice")).toHaveCount(0);
  await expect(page.getByLabel("Forme de l'entreprise")).toHaveValue("0000");
  await page.getByLabel("Complément d'adresse (facultatif)").fill("Galerie du Carrousel");
  await page.getByRole("button", { name: "Continuer" }).click();
  await expectStep(page, "Étape 2 sur 6", "Votre métier");
  await expect(page.getByRole("radio", { name: "Commandes" })).toBeChecked();
  const state = await onboardingState(page, service);
  expect(state.identity).toMatchObject({
    siret: "35600000048202",
    legalFormCode: "5599",
    addressLine2: "Galerie du Carrousel",
    nafCode: "47.78C",
    source: "SIRENE",
  });
});
