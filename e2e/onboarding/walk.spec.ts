// The whole walk: a new owner from sign-in to the home, step by step as the
// service names them; a walk without SIRET that puts off what may be put
// off; and a restart in the middle of the walk.
import { expect, test } from "../fixtures";
import { expectView } from "../session/helpers";
import { drawSignature, expectStep, newOwner, onboardingState, screenshot } from "./helpers";

test("sign-up to the home through the six steps, with the directory's card", async ({ page, service }) => {
  await newOwner(page, service, "camille@menuiserie.fr", "Menuiserie Démo");
  await expect(page.locator(".frame")).toHaveAttribute("data-layout", "entry");

  // 1. Identity: a SIRET typed with spaces, the directory's card.
  await expectStep(page, "Étape 1 sur 6", "Votre entreprise");
  const siret = page.getByLabel("Numéro SIRET (14 chiffres)");
  await expect(siret).toHaveAttribute("inputmode", "numeric");
  await expect(siret).toHaveAttribute("autocomplete", "off");
  await expect(
    page.getByText("Nous retrouvons votre entreprise dans l'annuaire officiel des entreprises."),
  ).toBeVisible();
  await screenshot(page, "1-identity-siret");
  await siret.fill("842 315 760 0001");
  await page.getByRole("button", { name: "Rechercher" }).click();
  await expect(page.getByRole("alert")).toHaveText("Ce numéro ne semble pas juste. Un SIRET compte 14 chiffres.");
  await siret.fill("842 315 760 00012");
  await page.getByRole("button", { name: "Rechercher" }).click();
  const card = page.locator(".identity-card");
  await expect(card).toContainText("Menuiserie Démo");
  await expect(card).toContainText("12 rue des Tanneurs");
  await expect(card).toContainText("69007 Lyon");
  await expect(card).toContainText("SARL");
  await expect(card).toContainText("SIRET 84231576000012");
  await screenshot(page, "1-identity-card");
  await page.getByRole("button", { name: "C'est bien mon entreprise" }).click();

  // 2. Trade pack, suggested by the activity code 43.32A.
  await expectStep(page, "Étape 2 sur 6", "Votre métier");
  await expect(
    page.getByText("D'après votre activité, vos travaux s'appellent des Chantiers. Vous pouvez changer."),
  ).toBeVisible();
  await expect(page.getByRole("radio", { name: "Chantiers" })).toBeChecked();
  await screenshot(page, "2-trade-pack");
  await page.getByRole("button", { name: "Continuer" }).click();

  // 3. Taxes: the mainland (from Lyon's postal code), a company charging VAT.
  await expectStep(page, "Étape 3 sur 6", "Vos taux");
  await expect(page.getByRole("radio", { name: "Métropole" })).toBeChecked();
  await expect(page.getByText("Guadeloupe, Martinique, Guyane, Mayotte : bientôt disponible.")).toBeVisible();
  await page.getByRole("button", { name: "Voir mes taux" }).click();
  await expect(page.getByRole("alert")).toHaveText("Répondez à chaque question.");
  await page.getByRole("group", { name: "Êtes-vous micro-entrepreneur ?" }).getByRole("radio", { name: "Non" }).check();
  await expect(page.getByText("Quelle est votre activité ?")).toHaveCount(0);
  await page
    .getByRole("group", { name: "Facturez-vous la TVA à vos clients ?" })
    .getByRole("radio", { name: "Oui" })
    .check();
  await screenshot(page, "3-taxes-questions");
  await page.getByRole("button", { name: "Voir mes taux" }).click();
  await expect(
    page.getByText("Voici les taux qui s'appliquent à vous. Ils viennent des sites officiels."),
  ).toBeVisible();
  const rows = page.locator(".rate-row");
  await expect(rows).toHaveCount(4);
  await expect(rows.first()).toContainText("TVA : 20 %");
  await expect(rows.nth(2)).toContainText("TVA : 5,50 %");
  await expect(rows.first()).toContainText("Vérifié le 13/12/2026 ·");
  const source = rows.first().getByRole("link", { name: "Voir la source officielle" });
  await expect(source).toHaveAttribute("href", /^https:\/\//);
  await expect(source).toHaveAttribute("target", "_blank");
  await screenshot(page, "3-taxes-rates");
  await page.getByRole("button", { name: "Je confirme ces taux" }).click();

  // 4. Accountant.
  await expectStep(page, "Étape 4 sur 6", "Votre comptable");
  await page.getByRole("button", { name: "Continuer" }).click();
  await expect(page.getByRole("alert")).toHaveText("Choisissez une réponse.");
  await page.getByRole("radio", { name: "Oui" }).check();
  await screenshot(page, "4-accountant");
  await page.getByRole("button", { name: "Continuer" }).click();

  // 5. Memory, filled by hand.
  await expectStep(page, "Étape 5 sur 6", "Votre façon de travailler");
  await page.getByLabel("Prestation ou produit").first().fill("Pose de porte intérieure");
  await page.getByLabel("Prix habituel (€)").first().fill("320");
  await page.getByRole("button", { name: "Ajouter une ligne" }).click();
  await page.getByLabel("Prix habituel (€)").nth(1).fill("90,50");
  for (const day of ["Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi"]) await page.getByLabel(day).check();
  await page.getByLabel("De", { exact: true }).fill("08:00");
  await page.getByLabel("À", { exact: true }).fill("17:30");
  await page.getByLabel("Je les vouvoie").check();
  await page.getByLabel("Ton chaleureux").check();
  await page.getByRole("button", { name: "Terminer" }).click();
  await expect(page.getByRole("alert")).toHaveText("Indiquez ce que vous vendez pour chaque prix saisi.");
  await page.getByLabel("Prestation ou produit").nth(1).fill("Réglage de fenêtres");
  await screenshot(page, "5-memory");
  await page.getByRole("button", { name: "Terminer" }).click();

  // 6. Signature: drawn on the pad; the stamp is there.
  await expectStep(page, "Étape 6 sur 6", "Votre signature");
  await expect(page.getByRole("img", { name: "Tampon de l'entreprise" })).toBeVisible();
  await expect(
    page.getByText("Seul vous pouvez voir et utiliser votre signature. Ardoxa ne l'appose jamais sans votre clic."),
  ).toBeVisible();
  const save = page.getByRole("button", { name: "Enregistrer ma signature" });
  await expect(save).toBeDisabled();
  await drawSignature(page);
  await screenshot(page, "6-signature");
  await save.click();

  await expectView(page, "accueil");
  const state = await onboardingState(page, service);
  expect(state.completed).toBe(true);
  expect(state.memory).toEqual({
    offers: [
      { label: "Pose de porte intérieure", usualPriceCents: 32000 },
      { label: "Réglage de fenêtres", usualPriceCents: 9050 },
    ],
    workDays: ["MON", "TUE", "WED", "THU", "FRI"],
    workHours: { start: "08:00", end: "17:30" },
    clientAddress: "VOUS",
    tone: "CHALEUREUX",
  });
  expect(state.signature.source).toBe("DRAWN");
});

test("a company without SIRET, with the form's messages, putting off what may be put off", async ({
  page,
  service,
}) => {
  await newOwner(page, service, "sam@atelier.fr");
  await expectStep(page, "Étape 1 sur 6", "Votre entreprise");
  await page.getByRole("button", { name: "Je n'ai pas encore de SIRET" }).click();
  await expect(page.locator(".notice")).toHaveCount(0);
  await page.getByRole("button", { name: "Continuer" }).click();
  await expect(page.getByRole("alert")).toHaveText("Complétez le nom, l'adresse et la ville.");
  await page.getByLabel("Nom de l'entreprise").fill("  Atelier Nova ");
  await page.getByLabel("Adresse", { exact: true }).fill("3 rue Haute");
  await page.getByLabel("Ville").fill("Rennes");
  await page.getByLabel("Code postal").fill("350");
  await page.getByRole("button", { name: "Continuer" }).click();
  await expect(page.getByRole("alert")).toHaveText("Le code postal compte 5 chiffres.");
  await page.getByLabel("Code postal").fill("35000");
  await page.getByRole("button", { name: "Continuer" }).click();
  await expect(page.getByRole("alert")).toHaveText("Choisissez la forme de votre entreprise.");
  await page.getByLabel("Forme de l'entreprise").selectOption({ label: "Entrepreneur individuel" });
  await screenshot(page, "1-identity-form-manual");
  await page.getByRole("button", { name: "Continuer" }).click();

  // Nothing suggests a pack without an activity code.
  await expectStep(page, "Étape 2 sur 6", "Votre métier");
  await expect(page.getByText(/D'après votre activité/)).toHaveCount(0);
  await page.getByRole("button", { name: "Continuer" }).click();
  await expect(page.getByRole("alert")).toHaveText("Choisissez comment s'appellent vos travaux.");
  await page.getByRole("radio", { name: "Interventions" }).check();
  await page.getByRole("button", { name: "Continuer" }).click();

  await expectStep(page, "Étape 3 sur 6", "Vos taux");
  await page.getByRole("button", { name: "Je confirmerai plus tard" }).click();
  await expectStep(page, "Étape 4 sur 6", "Votre comptable");
  await page.getByRole("radio", { name: "Non" }).check();
  await page.getByRole("button", { name: "Continuer" }).click();
  await expectStep(page, "Étape 5 sur 6", "Votre façon de travailler");
  await page.getByRole("button", { name: "Plus tard" }).click();
  await expectStep(page, "Étape 6 sur 6", "Votre signature");
  await page.getByRole("button", { name: "Plus tard" }).click();
  await expectView(page, "accueil");

  const state = await onboardingState(page, service);
  expect(state.identity).toMatchObject({
    siret: null,
    legalName: "Atelier Nova",
    source: "MANUAL",
    legalFormCode: "1000",
  });
  expect([state.taxes, state.memory, state.signature]).toEqual([null, null, null]);
  expect(state.tradePack).toBe("INTERVENTION");
});

test("a restart in the middle of the walk resumes at the same step", async ({ page, service }) => {
  await newOwner(page, service, "lea@plomberie.fr");
  await page.getByLabel("Numéro SIRET (14 chiffres)").fill("88765432100017");
  await page.getByRole("button", { name: "Rechercher" }).click();
  await page.getByRole("button", { name: "C'est bien mon entreprise" }).click();
  await expectStep(page, "Étape 2 sur 6", "Votre métier");
  await expect(page.getByRole("radio", { name: "Dossiers" })).toBeChecked();
  await page.getByRole("button", { name: "Continuer" }).click();
  await expectStep(page, "Étape 3 sur 6", "Vos taux");

  await page.reload();
  await expectView(page, "parcours");
  await expectStep(page, "Étape 3 sur 6", "Vos taux");
});
