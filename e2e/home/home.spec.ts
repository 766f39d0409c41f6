// The home of the demo company: its summary line and points, all of them,
// hiding until midnight, the budget card, the files due for erasure, offline.
import { setDeviceOffline } from "../fixtures";
import { expect, test } from "../session/demo-fixtures";
import { expectView } from "../session/helpers";
import { advanceClock, openDemoHome, pointTitles, pointWith, screenshot, secondsToMidnight, tokenOf } from "./helpers";

const SUMMARY = "Aujourd'hui : 3 chantiers, 3 actions à valider, 2 demandes à traiter.";
const REQUESTS = "2 nouvelles demandes";
const TO_INVOICE = "À facturer : Pose de plinthes chêne";
const ERASURE = /^2 éléments anciens seront effacés le \d+(er)? \S+\.$/;

test("the demo home shows its summary and three points, then all of them", async ({ page, service }) => {
  await openDemoHome(page, service);
  await expect(page.locator(".frame")).toHaveAttribute("data-layout", "shell");
  await expect(page.getByText(SUMMARY)).toBeVisible();
  await expect(pointTitles(page)).toHaveText([
    "Chantier à 8 h 30 : Pose de la cuisine",
    "3 actions à valider, dont 1 depuis 3 jours",
    REQUESTS,
  ]);
  await expect(page.getByRole("button", { name: "Prévenir d'un retard" })).toBeVisible();
  // The sidebar leads to the screens: the home has no ways of its own.
  await expect(page.locator(".home-exits")).toHaveCount(0);
  await screenshot(page, "accueil");

  await page.getByRole("button", { name: "Et 3 autres points" }).click();
  await expectView(page, "mes-points");
  await expect(page.getByRole("heading", { level: 1, name: "Mes points du jour" })).toBeFocused();
  await expect(pointTitles(page)).toHaveText([
    "Chantier à 8 h 30 : Pose de la cuisine",
    "3 actions à valider, dont 1 depuis 3 jours",
    REQUESTS,
    TO_INVOICE,
    ERASURE,
    "Assistant : 80 % du budget du mois utilisé",
  ]);
  await expect(pointWith(page, TO_INVOICE).getByRole("button", { name: "Préparer la facture" })).toBeVisible();
  await screenshot(page, "mes-points");
  await page.getByRole("button", { name: "Retour", exact: true }).click();
  await expectView(page, "accueil");
  await expect(page.getByText(SUMMARY)).toBeVisible();
});

test("in a narrow window the home leads to the main screens, the settings included", async ({ page, service }) => {
  await page.setViewportSize({ width: 900, height: 900 });
  await openDemoHome(page, service);
  await expect(page.locator(".frame")).toHaveAttribute("data-layout", "column");
  await expect(page.getByText("Menuiserie Démo")).toBeVisible();
  await expect(page.getByText(SUMMARY)).toBeVisible();
  await expect(page.locator(".home-exits__button")).toHaveText([
    "Mon équipe",
    "Mes chantiers",
    "Mon planning",
    "Demandes",
    "Mes devis",
    "Mes clients",
    "Mes factures",
    "Analyse d'activité",
    "Mes frais",
    "Factures reçues",
    "Ma banque",
    "Mon catalogue",
    "Dossiers administratifs",
    "Signer un document",
    "Pour mon comptable",
    "Réglages",
    "Faire un retour",
    "Me déconnecter",
  ]);
  await screenshot(page, "accueil-etroit");
  await page.getByRole("button", { name: "Réglages" }).click();
  await expectView(page, "reglages");
  await page.getByRole("button", { name: "Retour à l'accueil" }).click();
  await expectView(page, "accueil");
  await page.getByRole("button", { name: "Et 3 autres points" }).click();
  await page.getByRole("button", { name: "Retour", exact: true }).click();
  await page.getByLabel("Chercher", { exact: true }).fill("Bérard");
  await page.keyboard.press("Enter");
  await expectView(page, "recherche");
});

test("a hidden point goes, still counts in the summary, and is back after midnight", async ({ page, service }) => {
  await openDemoHome(page, service);
  await pointWith(page, REQUESTS).getByRole("button", { name: "Masquer jusqu'à demain" }).click();
  await expect(pointWith(page, REQUESTS)).toHaveCount(0);
  await expect(pointTitles(page).nth(2)).toHaveText(TO_INVOICE);
  await expect(page.getByText(SUMMARY)).toBeVisible();
  await page.reload();
  await expectView(page, "accueil");
  await expect(page.getByText(SUMMARY)).toBeVisible();
  await expect(pointWith(page, REQUESTS)).toHaveCount(0);

  await advanceClock(service, (await secondsToMidnight(service, await tokenOf(page))) + 5);
  await page.reload();
  await expectView(page, "accueil");
  await expect(pointWith(page, REQUESTS)).toHaveCount(1);
});

test("the budget card, once understood, stays gone after a reload", async ({ page, service }) => {
  await openDemoHome(page, service);
  await page.getByRole("button", { name: "Et 3 autres points" }).click();
  const budget = pointWith(page, "Assistant : 80 % du budget du mois utilisé");
  await expect(budget.getByRole("button", { name: "Masquer jusqu'à demain" })).toHaveCount(0);
  await budget.getByRole("button", { name: "Compris" }).click();
  await expect(budget).toHaveCount(0);
  await page.reload();
  await expectView(page, "accueil");
  await expect(pointTitles(page)).toHaveCount(3);
  await expect(page.getByRole("button", { name: /^Et \d+ autres? points?$/ })).toHaveText("Et 2 autres points");
  await page.getByRole("button", { name: "Et 2 autres points" }).click();
  await expect(pointTitles(page)).toHaveCount(5);
  await expect(pointWith(page, "Assistant")).toHaveCount(0);
});

test("the files due for erasure, from their card", async ({ page, service }) => {
  await openDemoHome(page, service);
  await page.getByRole("button", { name: "Et 3 autres points" }).click();
  await pointWith(page, "éléments anciens seront effacés").getByRole("button", { name: "Voir" }).click();
  await expectView(page, "a-effacer");
  await expect(page.getByRole("heading", { level: 1, name: "Ce qui sera effacé" })).toBeFocused();
  await expect(
    page.getByText(
      "Ces fichiers anciens arrivent au bout de leur durée de conservation. Vos factures, avoirs et devis signés ne sont jamais effacés.",
    ),
  ).toBeVisible();
  const lines = page.locator(".erasure__line");
  await expect(lines.locator(".erasure__what")).toHaveText([
    "14 photos du chantier « Rénovation de la salle de bains »",
    "Les fichiers du dossier « Aide à la rénovation — Garnier »",
  ]);
  await expect(lines.first().locator(".erasure__when")).toHaveText(/^Effacement le \d+(er)? [a-zéû]+$/);
  await expect(
    page.getByText(
      "Pour les garder, enregistrez-les sur votre ordinateur avant cette date, ou rouvrez le chantier concerné.",
    ),
  ).toBeVisible();
  await screenshot(page, "a-effacer");
  await lines.first().click();
  await expectView(page, "mission");
});

test("offline, the home says from when and keeps only what works offline; online again, it comes back", async ({
  page,
  context,
  service,
}) => {
  await openDemoHome(page, service);
  await setDeviceOffline(context, page, true);
  await expect(page.getByText(/^Hors connexion — dernières infos du \d\d:\d\d$/)).toBeVisible();
  await expect(page.getByText("Il faut du réseau pour les autres écrans.")).toBeVisible();
  await expect(pointTitles(page)).toHaveCount(0);
  await expect(page.getByRole("button", { name: "Mon équipe" })).toBeDisabled();
  await expect(page.getByRole("button", { name: "Mes devis" })).toBeEnabled();
  await screenshot(page, "accueil-hors-connexion");
  await setDeviceOffline(context, page, false);
  await expect(pointTitles(page)).toHaveCount(3);
  await expect(page.getByRole("button", { name: "Mon équipe" })).toBeEnabled();

  // Started without the service: from the cache, then loaded once it answers.
  await service.stop();
  await page.reload();
  await expectView(page, "accueil");
  await expect(page.getByText(/^Hors connexion — dernières infos du \d\d:\d\d$/)).toBeVisible();
  await expect(pointTitles(page)).toHaveCount(0);
  await service.start();
  await page.evaluate(() => window.dispatchEvent(new Event("online")));
  await expect(page.getByText(SUMMARY)).toBeVisible();
  await expect(pointTitles(page)).toHaveCount(3);
});
