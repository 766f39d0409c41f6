// Prepared actions from the home to the mailbox: the delay notice reviewed,
// adjusted, approved and sent; a send cancelled in time; an action adjusted on
// another device meanwhile; a refused send prepared again.
import type { Page } from "@playwright/test";
import type { DevService } from "../devservice";
import { expect, test } from "../session/demo-fixtures";
import { DEMO_OWNER, expectView, signIn } from "../session/helpers";
import { advanceClock, openDemoHome, screenshot, sentMessages } from "./helpers";

const GARNIER = "Email à Élise Garnier — Votre parquet : la date de pose";
const ROUSSEAU = "Email à Emma Rousseau — Vos placards : les mesures prises";

async function openActions(page: Page): Promise<void> {
  await page.getByRole("list").getByRole("button", { name: "Voir", exact: true }).first().click();
  await expectView(page, "actions");
  await expect(page.getByRole("heading", { level: 1, name: "À valider" })).toBeFocused();
}

/** Goes home through the sidebar's "Accueil". */
async function goHome(page: Page): Promise<void> {
  await page
    .getByRole("navigation", { name: "Navigation principale" })
    .getByRole("button", { name: "Accueil" })
    .click();
  await expectView(page, "accueil");
}

/** Lets the service's executor carry out what was approved (held 10 s). */
async function letItRun(service: DevService): Promise<void> {
  await advanceClock(service, 11);
}

test("the delay notice: reviewed, adjusted, approved, sent, then already sent today", async ({ page, service }) => {
  await openDemoHome(page, service);
  await page.getByRole("button", { name: "Prévenir d'un retard" }).click();
  await expectView(page, "verifier");
  await expect(page.getByRole("heading", { level: 1, name: "Vérifier avant envoi" })).toBeFocused();
  await expect(page.getByText("Hélène Bérard — helene.berard@exemple.fr")).toBeVisible();
  await expect(page.getByText("Un peu de retard pour le chantier de 8 h 30")).toBeVisible();
  await expect(page.locator(".review__text")).toContainText("« Pose de la cuisine » prévu aujourd'hui à 8 h 30");
  await screenshot(page, "verifier");

  await page.getByRole("button", { name: "Ajuster" }).click();
  await expectView(page, "ajuster");
  await expect(page.getByText("Pour : helene.berard@exemple.fr")).toBeVisible();
  await expect(page.getByLabel("Objet")).toHaveValue("Un peu de retard pour le chantier de 8 h 30");
  const text = "Bonjour Madame Bérard,\n\nNous aurons une demi-heure de retard : nous arrivons vers 9 h.\n\nCamille";
  await page.getByLabel("Texte").fill(text);
  await screenshot(page, "ajuster");
  await page.getByRole("button", { name: "Enregistrer" }).click();
  await expectView(page, "verifier");
  await expect(page.locator(".review__text")).toHaveText(text);

  await page.getByRole("button", { name: "Valider et envoyer" }).click();
  await expectView(page, "actions");
  await expect(page.getByText("Envoi programmé")).toBeVisible();
  await expect(page.getByRole("button", { name: /^Annuler \(\d s\)$/ })).toBeVisible();
  await expect(page.getByText("Envoyé.")).toBeVisible({ timeout: 8000 });
  await letItRun(service);
  await expect
    .poll(async () => (await sentMessages(service)).find((m) => m.to === "helene.berard@exemple.fr")?.text)
    .toBe(text);

  await goHome(page);
  await page.getByRole("button", { name: "Prévenir d'un retard" }).click();
  await expect(page.getByText("Message déjà envoyé aujourd'hui.")).toBeVisible();
});

test("a send cancelled in time leaves nothing and comes back to the list; then it is ignored", async ({
  page,
  service,
}) => {
  await openDemoHome(page, service);
  await openActions(page);
  await page.getByRole("button", { name: GARNIER }).click();
  await expectView(page, "verifier");
  await page.getByRole("button", { name: "Valider et envoyer" }).click();
  await expectView(page, "actions");
  await expect(page.getByRole("button", { name: GARNIER })).toHaveCount(0);
  await page.getByRole("button", { name: /^Annuler \(\d s\)$/ }).click();
  await expect(page.getByText("Envoi annulé.")).toBeVisible();
  await expect(page.getByRole("button", { name: GARNIER })).toBeVisible();
  await letItRun(service);
  await new Promise((resolve) => setTimeout(resolve, 1200));
  expect((await sentMessages(service)).filter((m) => m.to === "elise.garnier@exemple.fr")).toEqual([]);

  await page.getByRole("button", { name: GARNIER }).click();
  await page.getByRole("button", { name: "Ignorer" }).click();
  await expectView(page, "actions");
  await expect(page.getByRole("button", { name: GARNIER })).toHaveCount(0);
});

test("an action adjusted on another device: the new text is shown, then one approval only counts", async ({
  page,
  service,
  newDevice,
}) => {
  await openDemoHome(page, service);
  await openActions(page);
  await page.getByRole("button", { name: GARNIER }).click();
  await expect(page.locator(".review__text")).toContainText("Le parquet en chêne est arrivé");

  const other = await newDevice();
  await other.goto("/");
  await signIn(other, service, DEMO_OWNER);
  await expectView(other, "accueil");
  await openActions(other);
  await other.getByRole("button", { name: GARNIER }).click();
  await other.getByRole("button", { name: "Ajuster" }).click();
  const newer = "Bonjour Madame Garnier,\n\nLe parquet est arrivé : pose mardi à 8 h.\n\nCamille";
  await other.getByLabel("Texte").fill(newer);
  await other.getByRole("button", { name: "Enregistrer" }).click();
  await expectView(other, "verifier");
  await expect(other.locator(".review__text")).toHaveText(newer);

  await page.getByRole("button", { name: "Valider et envoyer" }).click();
  await expect(page.getByText("Ce texte a changé, relisez-le.")).toBeVisible();
  await expect(page.locator(".review__text")).toHaveText(newer);
  await page.getByRole("button", { name: "Valider et envoyer" }).click();
  await expectView(page, "actions");

  await other.getByRole("button", { name: "Valider et envoyer" }).click();
  await expect(other.getByText("Cette action a déjà été traitée.")).toBeVisible();
  await expectView(other, "verifier");
});

test("a refused send says so, and an e-mail is prepared again", async ({ page, service }) => {
  await openDemoHome(page, service);
  await openActions(page);
  const failed = page.locator(".actions__failed");
  await expect(failed).toHaveCount(1);
  await expect(failed).toContainText(ROUSSEAU);
  await expect(failed).toContainText("Pas parti : adresse ou contenu refusé par le service d'envoi.");

  // The sending service refuses the next send: the approved e-mail ends in the list too.
  await service.request("POST", "/dev/send-failure", { outcome: "REFUSE" });
  await page.getByRole("button", { name: GARNIER }).click();
  await page.getByRole("button", { name: "Valider et envoyer" }).click();
  await expect(page.getByText("Envoyé.")).toBeVisible({ timeout: 8000 });
  await letItRun(service);
  // The list shows it when it is read again: here, coming back to it.
  await expect
    .poll(async () => {
      await goHome(page);
      await openActions(page);
      return failed.count();
    })
    .toBe(2);
  await expect(failed.nth(0)).toContainText(GARNIER);
  expect(await sentMessages(service)).toEqual([]);
  await screenshot(page, "actions-echec");

  await failed.filter({ hasText: ROUSSEAU }).getByRole("button", { name: "Préparer à nouveau" }).click();
  await expect(page.getByRole("button", { name: ROUSSEAU })).toBeVisible();
  await expect(failed).toHaveCount(1);
});
