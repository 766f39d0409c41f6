// The tax step's sentences: La Réunion without a start of activity, VAT not
// known, Corsica, and rates that changed before the confirmation.
import { expect, test } from "../fixtures";
import { expectStep, newOwner, screenshot, upToTheTaxes } from "./helpers";

const group = (page: import("@playwright/test").Page, question: string) => page.getByRole("group", { name: question });

test("La Réunion needs the start of activity; not knowing about VAT shows no rates", async ({ page, service }) => {
  await newOwner(page, service, "nova@reunion.fr");
  await upToTheTaxes(page, service, "97411");
  // The territory comes from the identity's postal code; the start is required there.
  await expect(group(page, "Où exercez-vous ?").getByRole("radio", { name: "La Réunion" })).toBeChecked();
  await group(page, "Êtes-vous micro-entrepreneur ?").getByRole("radio", { name: "Oui" }).check();
  await expect(page.getByLabel("Date de début d'activité", { exact: true })).toBeVisible();
  await group(page, "Quelle est votre activité ?").getByRole("radio", { name: "Vente de marchandises" }).check();
  await group(page, "Faites-vous aussi des prestations de services ?")
    .getByRole("radio", { name: "Oui, des prestations (artisan, commerçant)" })
    .check();
  // Changing the activity clears the next answer.
  await group(page, "Quelle est votre activité ?")
    .getByRole("radio", { name: "Profession libérale", exact: true })
    .check();
  await expect(group(page, "Faites-vous aussi des prestations de services ?")).toHaveCount(0);
  await expect(group(page, "Vendez-vous aussi des marchandises ?").getByRole("radio", { checked: true })).toHaveCount(
    0,
  );
  await group(page, "Vendez-vous aussi des marchandises ?").getByRole("radio", { name: "Oui" }).check();
  await group(page, "Vous déclarez votre chiffre d'affaires à l'URSSAF…")
    .getByRole("radio", { name: "Chaque mois" })
    .check();
  await group(page, "Vous êtes plutôt…").getByRole("radio", { name: "Profession libérale" }).check();
  await group(page, "Payez-vous votre impôt sur le revenu en même temps que vos cotisations ?")
    .getByRole("radio", { name: "Non" })
    .check();
  await group(page, "Facturez-vous la TVA à vos clients ?").getByRole("radio", { name: "Non" }).check();
  await page.getByRole("button", { name: "Voir mes taux" }).click();
  await expect(page.getByRole("alert")).toHaveText(
    "Indiquez la date de début de votre activité : à La Réunion, vos cotisations en dépendent.",
  );
  await screenshot(page, "3-taxes-reunion");

  await group(page, "Facturez-vous la TVA à vos clients ?").getByRole("radio", { name: "Je ne sais pas" }).check();
  await page.getByRole("button", { name: "Voir mes taux" }).click();
  await expect(page.getByRole("alert")).toHaveText(
    "Sans savoir si vous facturez la TVA, nous ne pouvons pas afficher vos taux. Demandez à votre comptable ou à l'URSSAF, puis revenez ici.",
  );

  // With a start of activity: the period's rows of each activity.
  await group(page, "Facturez-vous la TVA à vos clients ?").getByRole("radio", { name: "Non" }).check();
  const start = new Date(Date.now() - 100 * 86_400_000).toISOString().slice(0, 10);
  await page.getByLabel("Date de début d'activité", { exact: true }).fill(start);
  await page.getByRole("button", { name: "Voir mes taux" }).click();
  const rows = page.locator(".rate-row");
  await expect(rows).toHaveCount(3);
  await expect(rows.first()).toContainText("Cotisations sociales : 4,30 % de votre chiffre d'affaires");
  await expect(rows.first()).toContainText("Cotisations sociales — professions libérales, 1re période");
  await expect(rows.nth(1)).toContainText("Cotisations sociales : 2,10 % de votre chiffre d'affaires");
  await expect(rows.nth(2)).toContainText("Formation professionnelle : 0,20 % de votre chiffre d'affaires");
  await page.getByRole("button", { name: "Je confirme ces taux" }).click();
  await expectStep(page, "Étape 4 sur 6", "Votre comptable");
});

test("rates that changed before the confirmation send back to the questions; Corsica and no row", async ({
  page,
  service,
}) => {
  await newOwner(page, service, "santoni@maconnerie.fr");
  await upToTheTaxes(page, service, "20090");
  await group(page, "Êtes-vous micro-entrepreneur ?").getByRole("radio", { name: "Non" }).check();
  await group(page, "Facturez-vous la TVA à vos clients ?").getByRole("radio", { name: "Non" }).check();
  await page.getByRole("button", { name: "Voir mes taux" }).click();
  await expect(page.getByText("Les taux propres à la Corse ne sont pas encore gérés.")).toBeVisible();
  await expect(
    page.getByText(
      "Aucun taux à appliquer pour l'instant : vous ne facturez pas la TVA et vous n'êtes pas micro-entrepreneur.",
    ),
  ).toBeVisible();
  await screenshot(page, "3-taxes-no-row");

  await service.request("POST", "/dev/fail", { operation: "confirmTaxes", status: 409, code: "TAUX_CHANGES" });
  await page.getByRole("button", { name: "Je confirme ces taux" }).click();
  await expectStep(page, "Étape 3 sur 6", "Vos taux");
  await expect(page.getByRole("alert")).toHaveText(
    "Les taux viennent de changer. Vérifiez la nouvelle liste avant de confirmer.",
  );
  // The answers are still there: preview again and confirm.
  await expect(group(page, "Facturez-vous la TVA à vos clients ?").getByRole("radio", { name: "Non" })).toBeChecked();
  await page.getByRole("button", { name: "Voir mes taux" }).click();
  await page.getByRole("button", { name: "Je confirme ces taux" }).click();
  await expectStep(page, "Étape 4 sur 6", "Votre comptable");
});
