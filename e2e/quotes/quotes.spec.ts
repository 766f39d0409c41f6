// Quotes in real Chromium against the built UI and a fresh development
// service with the demo joinery: a new quote with a catalogue line and a free
// line, editing without network (and across a reload while the service
// cannot be reached), a conflict with another device, deleting, and the
// quote settings used by the next draft.
import type { BrowserContext, Page, Route } from "@playwright/test";
import type { DevService } from "../devservice";
import { BUILT_API_URL } from "../fixtures";
import { cachedKeys } from "../missions/helpers";
import { expect, test } from "../session/demo-fixtures";
import { DEMO_OWNER, expectView, signIn } from "../session/helpers";

const SHOTS = "test-results/quotes";

async function signedIn(page: Page, service: DevService): Promise<void> {
  await page.goto("/");
  await signIn(page, service, DEMO_OWNER);
  await expectView(page, "accueil");
}

function sidebarEntry(page: Page, name: string) {
  return page
    .getByRole("complementary")
    .filter({ has: page.getByRole("navigation") })
    .getByRole("button", { name });
}

async function openList(page: Page): Promise<void> {
  await sidebarEntry(page, "Mes devis").click();
  await expectView(page, "devis");
  await expect(page.getByRole("heading", { level: 1, name: "Mes devis" })).toBeFocused();
}

const rows = (page: Page) => page.locator(".quote-rows > li");
const status = (page: Page) => page.locator(".quote-editor [role=status]").first();
const toast = (page: Page) => page.locator(".scheduled-bar__toast");
const totals = (page: Page) => page.getByRole("region", { name: "Totaux" });

async function goOffline(page: Page, context: BrowserContext): Promise<void> {
  await context.setOffline(true);
  await page.evaluate(() => window.dispatchEvent(new Event("offline")));
}

async function goOnline(page: Page, context: BrowserContext): Promise<void> {
  await context.setOffline(false);
  await page.evaluate(() => window.dispatchEvent(new Event("online")));
}

async function newQuoteFromList(page: Page): Promise<void> {
  await page.getByRole("button", { name: "Nouveau devis", exact: true }).click();
  await expectView(page, "devis-brouillon");
  await expect(page.getByRole("heading", { level: 1, name: "Nouveau devis" })).toBeVisible();
}

test("a new quote from the list: a catalogue line, a free line, live totals, saved and listed", async ({
  page,
  service,
}) => {
  await signedIn(page, service);
  await openList(page);
  // The demo's drafts, signed quotes and correction, the accepted and invoiced quotes of the demo invoices, and
  // the draft prepared from a customer's request.
  await expect(rows(page)).toHaveCount(17);
  await expect(rows(page).first()).toContainText("Brouillon · Mathéo Chabert");
  await page.screenshot({ path: `${SHOTS}/list.png`, fullPage: true });

  await newQuoteFromList(page);
  await expect(page.getByText("Aucune ligne pour l'instant.")).toBeVisible();
  await page.getByLabel("Client", { exact: true }).selectOption({ label: "Hélène Bérard" });
  await page.getByLabel("Lieu de l'intervention (facultatif)").fill("14 rue Sainte-Hélène, Lyon");

  await page.getByRole("button", { name: "+ Ajouter depuis mon catalogue" }).click();
  const panel = page.getByRole("region", { name: "Mon catalogue" });
  await expect(panel.getByLabel("Rechercher dans mon catalogue")).toBeFocused();
  await panel.getByLabel("Rechercher dans mon catalogue").fill("PORTE intérieure");
  await expect(panel.getByRole("button", { name: /Porte intérieure chêne 83 cm/ })).toContainText("289,00 € HT");
  await expect(panel.getByRole("button", { name: /Porte intérieure chêne 83 cm/ })).toContainText("Disponible");
  await panel.getByRole("button", { name: /Porte intérieure chêne 83 cm/ }).click();
  await expect(panel).toHaveCount(0);

  const first = page.getByRole("group", { name: "Ligne 1" });
  await expect(first.getByLabel("Désignation")).toHaveValue("Porte intérieure chêne 83 cm");
  await expect(first.getByText("pièce", { exact: true })).toBeVisible();
  await first.getByLabel("Quantité").fill("2");
  await expect(first.getByText("Total HT 578,00 €")).toBeVisible();

  await page.getByRole("button", { name: "+ Ligne libre" }).click();
  const second = page.getByRole("group", { name: "Ligne 2" });
  await expect(second.getByText("Donnez une désignation.")).toBeVisible();
  await second.getByLabel("Désignation").fill("Pose et ajustage");
  await second.getByLabel("Unité").selectOption({ label: "heure" });
  await second.getByLabel("Quantité").fill("3,5");
  await second.getByLabel("Prix HT (€)").fill("55");
  await second.getByLabel("TVA").selectOption({ label: "Taux intermédiaire — 10 %" });
  await expect(second.getByText("Total HT 192,50 €")).toBeVisible();
  await expect(totals(page).getByRole("definition")).toHaveText(["770,50 €", "115,60 €", "19,25 €", "905,35 €"]);
  await expect(status(page)).toHaveText("Brouillon enregistré.");
  await page.screenshot({ path: `${SHOTS}/editor.png`, fullPage: true });

  await page.getByRole("button", { name: "Retour à mes devis" }).click();
  await expectView(page, "devis");
  await expect(rows(page)).toHaveCount(18);
  await expect(rows(page).first()).toContainText("Brouillon · Hélène Bérard");
  await expect(rows(page).first()).toContainText("905,35 € TTC");
  await expect(rows(page).first()).toContainText("Brouillon");

  // The service has it, with its own figures.
  await rows(page).first().click();
  await expectView(page, "devis-brouillon");
  await expect(page.getByRole("group", { name: "Ligne 2" }).getByLabel("Quantité")).toHaveValue("3,5");
  await expect(status(page)).toHaveText("Brouillon enregistré.");
});

test("offline: kept on the device, listed as such, kept across a reload while the service is out of reach, then sent", async ({
  page,
  context,
  service,
}) => {
  test.setTimeout(90_000);
  await signedIn(page, service);
  await openList(page);
  // The home's prefetch keeps the drafts (the five, a correction's and the one from a customer's request) on the
  // device before the network goes.
  await expect.poll(async () => (await cachedKeys(page)).filter((key) => key.startsWith("quote:")).length).toBe(7);
  await goOffline(page, context);
  await expect(page.getByText("Il faut du réseau pour dicter un devis.")).toBeVisible();
  await expect(page.getByRole("button", { name: "Dicter un devis" })).toBeDisabled();

  await newQuoteFromList(page);
  await expect(page.getByText("Il faut du réseau pour créer un client.")).toBeVisible();
  await expect(page.getByRole("button", { name: "Voir et signer" })).toBeDisabled();
  await page.getByRole("button", { name: "+ Ligne libre" }).click();
  const line = page.getByRole("group", { name: "Ligne 1" });
  await line.getByLabel("Désignation").fill("Habillage de fenêtre en chêne");
  await line.getByLabel("Prix HT (€)").fill("340");
  await expect(status(page)).toHaveText("Enregistré sur l'appareil — sera envoyé au retour du réseau.");

  // A known quote edited offline keeps its entry, with the notice.
  await page.getByRole("button", { name: "Retour à mes devis" }).click();
  await expectView(page, "devis");
  await expect(rows(page).first()).toContainText("Brouillon sur cet appareil");
  await expect(page.getByText(/^Hors connexion — dernières infos du \d\d:\d\d$/)).toBeVisible();
  await rows(page).filter({ hasText: "Boulangerie Lefèvre" }).click();
  await expectView(page, "devis-brouillon");
  await page.getByLabel("Note pour le client (facultatif)").fill("Intervention le lundi, boutique fermée.");
  await expect(status(page)).toHaveText("Enregistré sur l'appareil — sera envoyé au retour du réseau.");
  await page.getByRole("button", { name: "Retour à mes devis" }).click();
  await expect(rows(page).filter({ hasText: "Boulangerie Lefèvre" })).toContainText(
    "Enregistré sur l'appareil — sera envoyé au retour du réseau",
  );
  await page.screenshot({ path: `${SHOTS}/list-offline.png`, fullPage: true });

  // The network is back but the service cannot be reached: the drafts outlive a reload.
  const unreachable = (route: Route) => route.abort("connectionrefused");
  await context.route(`${BUILT_API_URL}/**`, unreachable);
  await context.setOffline(false);
  await page.reload();
  await expectView(page, "accueil");
  await openList(page);
  await expect(rows(page).first()).toContainText("Brouillon sur cet appareil");

  // The service answers again: both drafts reach it.
  await context.unroute(`${BUILT_API_URL}/**`, unreachable);
  await page.evaluate(() => window.dispatchEvent(new Event("online")));
  await expect(rows(page).filter({ hasText: "Brouillon sur cet appareil" })).toHaveCount(0, { timeout: 20_000 });
  await expect(rows(page).filter({ hasText: "Sans client" }).filter({ hasText: "408,00 € TTC" })).toHaveCount(1);
  await expect(rows(page).filter({ hasText: "Boulangerie Lefèvre" })).not.toContainText("Enregistré sur l'appareil");
});

test("a conflict: another device changed the quote while this one edited offline, so a copy is made", async ({
  page,
  context,
  service,
  newDevice,
}) => {
  test.setTimeout(90_000);
  await signedIn(page, service);
  await openList(page);
  await rows(page).filter({ hasText: "Brouillon · Syndic Les Terrasses de Fourvière" }).click();
  await expectView(page, "devis-brouillon");
  await expect(status(page)).toHaveText("Brouillon enregistré.");
  await goOffline(page, context);
  await page.getByLabel("Validité (jours)").fill("45");
  await expect(status(page)).toHaveText("Enregistré sur l'appareil — sera envoyé au retour du réseau.");

  const other = await newDevice();
  await signedIn(other, service);
  await openList(other);
  await rows(other).filter({ hasText: "Brouillon · Syndic Les Terrasses de Fourvière" }).click();
  await expectView(other, "devis-brouillon");
  await other.getByLabel("Note pour le client (facultatif)").fill("Accès par le portail de la rue Cléberg.");
  // The way back waits for the save to reach the service.
  await other.getByRole("button", { name: "Retour à mes devis" }).click();
  await expectView(other, "devis");

  await goOnline(page, context);
  await expect(page.getByText("Copie faite hors ligne — une version plus récente existait")).toBeVisible({
    timeout: 20_000,
  });
  await expect(page.getByLabel("Validité (jours)")).toHaveValue("45");
  await page.screenshot({ path: `${SHOTS}/editor-copy.png`, fullPage: true });
  await page.getByRole("button", { name: "Retour à mes devis" }).click();
  await expect(rows(page).filter({ hasText: "Brouillon · Syndic Les Terrasses de Fourvière" })).toHaveCount(2);
  await expect(page.getByText("Copie faite hors ligne — une version plus récente existait")).toBeVisible();
});

test("deleting a draft asks first, then it is gone", async ({ page, service }) => {
  await signedIn(page, service);
  await openList(page);
  await rows(page).filter({ hasText: "Brouillon · Mathéo Chabert" }).click();
  await expectView(page, "devis-brouillon");
  await page.getByRole("button", { name: "Supprimer ce brouillon" }).click();
  const question = page.getByRole("alertdialog");
  await expect(question).toContainText("Supprimer ce brouillon ? Il ne pourra pas être retrouvé.");
  await expect(question.getByRole("button", { name: "Non, le garder" })).toBeFocused();
  await page.keyboard.press("Escape");
  await expect(question).toHaveCount(0);
  await page.getByRole("button", { name: "Supprimer ce brouillon" }).click();
  await page.getByRole("button", { name: "Oui, supprimer" }).click();
  await expect(toast(page)).toHaveText("Brouillon supprimé.");
  await expectView(page, "devis");
  await expect(rows(page)).toHaveCount(16);
  await expect(rows(page).filter({ hasText: "Brouillon · Mathéo Chabert" })).toHaveCount(0);
});

test("the quote settings are saved and give the next draft its validity and deposit", async ({ page, service }) => {
  await signedIn(page, service);
  await openList(page);
  await page.getByRole("button", { name: "Réglages des devis" }).click();
  await expectView(page, "reglages-devis");
  await expect(page.getByLabel("Acompte demandé")).toHaveValue("3000");
  await expect(page.getByLabel("Zone couverte")).toHaveValue("France métropolitaine");
  await expect(page.getByLabel("Écrire « Devis gratuit » sur mes devis")).toBeChecked();
  await page.screenshot({ path: `${SHOTS}/settings.png`, fullPage: true });

  await page.getByLabel("Validité d'un devis (jours)").fill("400");
  await page.getByRole("button", { name: "Enregistrer" }).click();
  await expect(page.getByText("La validité va de 1 à 365 jours.")).toBeVisible();
  await expect(page.getByLabel("Validité d'un devis (jours)")).toBeFocused();
  await page.getByLabel("Validité d'un devis (jours)").fill("45");
  await page.getByLabel("Acompte demandé").selectOption({ label: "40 %" });
  await page.getByLabel("Zone couverte").fill("");
  await page.getByRole("button", { name: "Enregistrer" }).click();
  await expect(toast(page)).toHaveText("Réglages enregistrés.");
  await expectView(page, "devis");

  await newQuoteFromList(page);
  await expect(page.getByLabel("Validité (jours)")).toHaveValue("45");
  await expect(page.getByLabel("Acompte", { exact: true })).toHaveValue("4000");
});
