// Invoices in real Chromium against the built UI and a fresh development
// service with the demo joinery: a new invoice with a new client, catalogue
// and free lines, saved as typed and reopened; a deposit asked through its
// modes and sent to the preview; the balance of a quote whose deposit was
// issued, with the deposit deducted; an invoice drafted from an accepted
// quote; a failed save and its recovery; deleting drafts.
import type { Page, Route } from "@playwright/test";
import type { DevService } from "../devservice";
import { BUILT_API_URL } from "../fixtures";
import { tokenOf } from "../home/helpers";
import { expect, test } from "../session/demo-fixtures";
import { DEMO_OWNER, expectView, signIn } from "../session/helpers";

const SHOTS = "test-results/invoices";

async function openList(page: Page, service: DevService): Promise<void> {
  await page.goto("/");
  await signIn(page, service, DEMO_OWNER);
  await expectView(page, "accueil");
  await page
    .getByRole("complementary")
    .filter({ has: page.getByRole("navigation") })
    .getByRole("button", { name: "Mes factures" })
    .click();
  await expectView(page, "factures");
  await expect(page.getByRole("heading", { level: 1, name: "Mes factures" })).toBeFocused();
}

const rows = (page: Page) => page.locator(".quote-rows > li");
const row = (page: Page, text: string) => rows(page).filter({ hasText: text });
const status = (page: Page) => page.locator(".invoice-editor [role=status]").first();
const totals = (page: Page) => page.getByRole("region", { name: "Totaux" });
const warning = (page: Page) => page.locator(".notice--warning");

test("a new invoice with a new client, a catalogue line and a free line, saved as typed and reopened", async ({
  page,
  service,
}) => {
  await openList(page, service);
  await expect(rows(page)).toHaveCount(15);
  await expect(row(page, "Solde Brouillon · Restaurant Le Bouchon d'Ainay")).toBeVisible();
  await expect(row(page, "Acompte Brouillon · Restaurant")).toBeVisible();
  await expect(row(page, "Acompte F-").filter({ hasText: "À payer avant le" })).toHaveCount(1);
  await page.screenshot({ path: `${SHOTS}/list.png`, fullPage: true });

  await page.getByRole("button", { name: "Nouvelle facture", exact: true }).click();
  await expectView(page, "facture-brouillon");
  await expect(page.getByRole("heading", { level: 1, name: "Facture en brouillon" })).toBeFocused();
  await expect(page.getByText("Aucune ligne pour l'instant.")).toBeVisible();

  // A new client, saved from the editor, becomes the chosen one.
  await page.getByRole("button", { name: "+ Nouveau client" }).click();
  await page.getByLabel("Nom", { exact: true }).fill("Louise Perrin");
  await page.getByRole("button", { name: "Ajouter ce client" }).click();
  await expect(page.getByLabel("Client", { exact: true })).toHaveValue(/.+/);
  await expect(page.getByLabel("Client", { exact: true }).locator("option:checked")).toHaveText("Louise Perrin");
  await expect(page.getByText("Particulier ou professionnel : à préciser")).toBeVisible();
  await expect(
    page.getByText(
      "Pour émettre la facture, la fiche du client doit avoir son adresse et dire s'il est particulier ou professionnel.",
    ),
  ).toBeVisible();

  await page.getByLabel("Bon de commande du client (facultatif)").fill("BC-2026-17");
  await page.getByRole("button", { name: "+ Ajouter depuis mon catalogue" }).click();
  const panel = page.getByRole("region", { name: "Mon catalogue" });
  await panel.getByLabel("Rechercher dans mon catalogue").fill("porte intérieure");
  await panel.getByRole("button", { name: /Porte intérieure chêne 83 cm/ }).click();
  const first = page.getByRole("group", { name: "Ligne 1" });
  await expect(first.getByText("Fourniture", { exact: true })).toBeVisible();
  await first.getByLabel("Quantité").fill("2");

  await page.getByRole("button", { name: "+ Ligne libre" }).click();
  const second = page.getByRole("group", { name: "Ligne 2" });
  await expect(second.getByLabel("Nature")).toHaveValue("SERVICE");
  await second.getByLabel("Désignation").fill("Dépose des anciennes portes");
  await second.getByLabel("Prix HT (€)").fill("85");
  await second.getByLabel("Nature").selectOption({ label: "Fourniture" });
  await second.getByLabel("Nature").selectOption({ label: "Main-d'œuvre / service" });
  await expect(totals(page)).toContainText("Total HT");
  await expect(totals(page)).toContainText("663,00 €");
  await expect(totals(page)).toContainText("L'aperçu reprend les taux du jour des travaux.");
  await page.getByLabel("À payer sous").selectOption({ label: "45 jours" });
  await page.getByLabel("Note pour le client (facultatif)").fill("Merci pour votre confiance.");
  await expect(status(page)).toHaveText("Brouillon enregistré.");
  await page.screenshot({ path: `${SHOTS}/editor.png`, fullPage: true });

  await page.getByRole("button", { name: "Retour à mes factures" }).click();
  await expectView(page, "factures");
  await expect(rows(page)).toHaveCount(16);
  await row(page, "Brouillon · Louise Perrin").click();
  await expectView(page, "facture-brouillon");
  await expect(page.getByRole("group", { name: "Ligne 2" }).getByLabel("Désignation")).toHaveValue(
    "Dépose des anciennes portes",
  );
  await expect(page.getByLabel("Bon de commande du client (facultatif)")).toHaveValue("BC-2026-17");
  await expect(page.getByLabel("À payer sous")).toHaveValue("45");
  await expect(page.getByLabel("Note pour le client (facultatif)")).toHaveValue("Merci pour votre confiance.");

  // A line that cannot be read stops the way out.
  await page.getByRole("group", { name: "Ligne 2" }).getByLabel("Prix HT (€)").fill("8,5,0");
  await page.getByRole("button", { name: "Voir et émettre" }).click();
  await expect(warning(page)).toHaveText("Complétez ou retirez les lignes signalées.");
  await expect(status(page)).toHaveText("À compléter avant d'enregistrer.");
  await expectView(page, "facture-brouillon");
});

test("a failed save keeps what was typed and the next change saves it", async ({ page, service }) => {
  await openList(page, service);
  let failing = true;
  await page.route(`${BUILT_API_URL}/invoices/*`, async (route: Route) => {
    if (route.request().method() === "PUT" && failing) {
      await route.fulfill({ status: 500, contentType: "application/json", body: '{"error":"PANNE"}' });
      return;
    }
    await route.fallback();
  });
  await row(page, "Brouillon · Élise Garnier").click();
  await expectView(page, "facture-brouillon");
  await page.getByLabel("Note pour le client (facultatif)").fill("Porte à raboter le matin.");
  await expect(status(page)).toHaveText("Pas encore enregistré.");
  await expect(warning(page)).toBeVisible();
  await expect(page.getByLabel("Note pour le client (facultatif)")).toHaveValue("Porte à raboter le matin.");
  failing = false;
  await page.getByLabel("Note pour le client (facultatif)").fill("Porte à raboter le matin, merci.");
  await expect(status(page)).toHaveText("Brouillon enregistré.");
  await expect(warning(page)).toHaveCount(0);

  // Deleting the draft.
  await page.getByRole("button", { name: "Supprimer ce brouillon" }).click();
  const question = page.getByRole("alertdialog");
  await expect(question).toContainText("Supprimer ce brouillon ? Il ne pourra pas être retrouvé.");
  await expect(question.getByRole("button", { name: "Non, le garder" })).toBeFocused();
  await question.getByRole("button", { name: "Oui, supprimer" }).click();
  await expectView(page, "factures");
  await expect(page.getByText("Brouillon supprimé.")).toBeVisible();
  await expect(row(page, "Élise Garnier")).toHaveCount(0);
});

test("a deposit through its modes and messages, then the balance with the deposit deducted", async ({
  page,
  service,
}) => {
  await openList(page, service);
  await row(page, "Acompte Brouillon · Restaurant").click();
  await expectView(page, "facture-acompte");
  const heading = page.getByRole("heading", { level: 1, name: /^Acompte sur le devis D-\d{4}-\d{4}$/ });
  await expect(heading).toBeFocused();
  // 16 hours at 55 € at 10 % and 60 € at 20 %: 968 € + 72 € = 1 040,00 € TTC.
  await expect(page.getByText("Total du devis : 1 040,00 € TTC · Déjà demandé : 0,00 €")).toBeVisible();
  await expect(page.getByText("Reste à demander : 1 040,00 €")).toBeVisible();
  await expect(page.getByLabel("L'acompte prévu au devis : 40 %")).toBeChecked();
  await expect(page.getByText("Acompte demandé : 416,00 € TTC")).toBeVisible();

  await page.getByLabel("Un autre pourcentage").check();
  const percentage = page.getByLabel("Pourcentage", { exact: true });
  await expect(percentage).toHaveAttribute("placeholder", "30");
  await expect(page.getByLabel("Montant TTC en euros")).toHaveCount(0);
  await percentage.fill("0");
  await page.getByRole("button", { name: "Voir et émettre" }).click();
  await expect(warning(page)).toHaveText("Indiquez un pourcentage entre 0 et 100.");
  await percentage.fill("12,5");
  await expect(page.getByText("Acompte demandé : 130,00 € TTC")).toBeVisible();

  await page.getByLabel("Un montant").check();
  const amount = page.getByLabel("Montant TTC en euros");
  await expect(amount).toHaveAttribute("placeholder", "150,00");
  await page.getByRole("button", { name: "Voir et émettre" }).click();
  await expect(warning(page)).toHaveText("Indiquez un montant en euros, par exemple 150 ou 150,50.");
  await amount.fill("2000");
  await expect(page.getByText("Acompte demandé : 2 000,00 € TTC — plus que ce qui reste à demander")).toBeVisible();
  await expect(page.locator(".deposit-amount .tone-pending")).toHaveText(" — plus que ce qui reste à demander");
  await page.getByLabel("Date de l'acompte").fill("");
  await page.getByRole("button", { name: "Voir et émettre" }).click();
  await expect(warning(page)).toHaveText("Indiquez la date de l'acompte.");

  await page.getByLabel("Un autre pourcentage").check();
  await percentage.fill("30");
  await page.getByLabel("Date de l'acompte").fill(new Date().toISOString().slice(0, 10));
  await expect(page.getByText("Acompte demandé : 312,00 € TTC")).toBeVisible();
  await page.screenshot({ path: `${SHOTS}/deposit.png`, fullPage: true });
  await page.getByRole("button", { name: "Voir et émettre" }).click();
  await expectView(page, "facture-apercu");
  const token = await tokenOf(page);
  const listed = (await (await service.request("GET", "/invoices", undefined, token)).json()) as {
    invoices: { id: string; kind: string; status: string; totalTtcCents: number }[];
  };
  const saved = listed.invoices.find((i) => i.kind === "ACOMPTE" && i.status === "BROUILLON");
  expect(saved?.totalTtcCents).toBe(31_200);

  // The kitchen's balance deducts its issued deposit.
  await page
    .getByRole("complementary")
    .filter({ has: page.getByRole("navigation") })
    .getByRole("button", { name: "Mes factures" })
    .click();
  await expectView(page, "factures");
  await row(page, "Solde Brouillon · Restaurant Le Bouchon d'Ainay").click();
  await expectView(page, "facture-brouillon");
  await expect(page.getByText(/^D'après le devis D-\d{4}-\d{4}\.$/)).toBeVisible();
  await expect(page.getByRole("group", { name: "Ligne 1" }).getByText("Fourniture")).toBeVisible();
  await expect(page.getByRole("group", { name: "Ligne 2" }).getByText("Main-d'œuvre / service")).toBeVisible();
  const deducted = page.getByRole("region", { name: "Acomptes déduits" });
  await expect(deducted).toContainText(/Acompte F-\d{4}-0002 du \d{2}\/\d{2}\/\d{4}-917,64 €/);
  await expect(deducted).toContainText("Reste à payer TTC2 141,16 €");
  await expect(deducted).toContainText(/L'acompte F-\d{4}-0002 n'est pas encore payé : il reste dû à part\./);
  // Live: one day of laying less (420 € at 10 %) is 462,00 € less to pay.
  await page.getByRole("group", { name: "Ligne 2" }).getByLabel("Quantité").fill("1");
  await expect(deducted).toContainText("Reste à payer TTC1 679,16 €");
  await page.screenshot({ path: `${SHOTS}/balance.png`, fullPage: true });

  // "Facturer ce devis" on an accepted quote not invoiced yet drafts its lines.
  await page
    .getByRole("complementary")
    .filter({ has: page.getByRole("navigation") })
    .getByRole("button", { name: "Mes devis" })
    .click();
  await expectView(page, "devis");
  await page.locator(".quote-rows > li").filter({ hasText: "Élise Garnier" }).filter({ hasText: "Accepté" }).click();
  await expectView(page, "devis-signe");
  await page.getByRole("button", { name: "Facturer ce devis" }).click();
  await expectView(page, "facture-brouillon");
  await expect(page.getByText(/^D'après le devis D-\d{4}-\d{4}\.$/)).toBeVisible();
  await expect(page.getByRole("group", { name: "Ligne 1" }).getByLabel("Désignation")).toHaveValue(
    "Placard sur mesure, portes coulissantes",
  );
  await page.getByRole("button", { name: "Retour à mes factures" }).click();
  await expectView(page, "factures");
  await expect(row(page, "Brouillon · Élise Garnier")).toHaveCount(2);

  // Deleting the deposit draft.
  await row(page, "Acompte Brouillon · Restaurant").click();
  await expectView(page, "facture-acompte");
  await page.getByRole("button", { name: "Supprimer ce brouillon" }).click();
  const question = page.getByRole("alertdialog");
  await expect(question).toContainText(
    "Supprimer ce brouillon d'acompte ? Il n'a pas de numéro : rien d'autre ne change.",
  );
  await question.getByRole("button", { name: "Oui, supprimer" }).click();
  await expectView(page, "factures");
  await expect(row(page, "Acompte Brouillon")).toHaveCount(0);
});
