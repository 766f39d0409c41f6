// The catalogue of the demo joinery, in real Chromium against the built UI and
// a fresh development service: an article's life with its stock entries held
// five seconds, a service in hours, a name used twice, a sheet gone stale, and
// withdrawing and putting back an item.
import type { Page } from "@playwright/test";
import type { DevService } from "../devservice";
import { expect, test } from "../session/demo-fixtures";
import { DEMO_OWNER, expectView, latestCode, signIn } from "../session/helpers";

const SHOTS = "test-results/catalogue";

async function openCatalogue(page: Page, service: DevService): Promise<void> {
  await page.goto("/");
  await signIn(page, service, DEMO_OWNER);
  await expectView(page, "accueil");
  await page.getByRole("button", { name: "Mon catalogue" }).click();
  await expectView(page, "catalogue");
  await expect(page.getByRole("heading", { name: "Mon catalogue" })).toBeFocused();
  await expect(page.locator(".catalogue-row").first()).toBeVisible();
}

function toast(page: Page) {
  return page.locator(".scheduled-bar__toast");
}

function row(page: Page, label: string) {
  return page.locator(".catalogue-row").filter({ hasText: label });
}

/** A token of the demo owner for calls made behind the screen's back. */
async function ownerToken(service: DevService): Promise<string> {
  await service.request("DELETE", "/dev/mailbox");
  await service.request("POST", "/auth/login/request", { email: DEMO_OWNER });
  const code = await latestCode(service, DEMO_OWNER);
  const answer = await service.request("POST", "/auth/login/verify", { email: DEMO_OWNER, code });
  return ((await answer.json()) as { token: string }).token;
}

test("an article's life: created, received, recounted (once cancelled), and its history", async ({ page, service }) => {
  test.setTimeout(90_000);
  await openCatalogue(page, service);
  await expect(row(page, "Porte intérieure chêne 83 cm")).toContainText("289,00 € HT");
  await expect(row(page, "Porte intérieure chêne 83 cm")).toContainText("Disponible : 6 pièces");
  await expect(row(page, "Vernis vitrificateur satiné")).toContainText("Épuisé");
  await expect(row(page, "Main-d'œuvre menuiserie")).toContainText("Prestation · heure");
  await page.screenshot({ path: `${SHOTS}/list.png`, fullPage: true });

  await page.getByRole("button", { name: "Ajouter", exact: true }).click();
  await expectView(page, "fiche");
  await expect(page.getByRole("heading", { name: "Ajouter au catalogue" })).toBeFocused();
  await page.getByLabel("Nom", { exact: true }).fill("Porte coulissante galandage");
  await page.getByLabel("Référence (facultatif)").fill("POR-GAL");
  await page.getByLabel("Prix de vente HT (€) par pièce").fill("649,90");
  await page.getByLabel("Prix d'achat HT (€, facultatif)").fill("410");
  await page.getByLabel("Délai pour en recevoir (jours, facultatif)").fill("12");
  await page.getByRole("button", { name: "Enregistrer" }).click();
  await expect(toast(page)).toHaveText("Ajouté au catalogue.");
  await expect(page.getByRole("heading", { name: "Porte coulissante galandage" })).toBeVisible();
  const stock = page.getByRole("region", { name: "Stock" });
  await expect(stock).toContainText("En stock 0 pièce · Réservé 0 pièce");
  await expect(stock).toContainText("Épuisé");

  await stock.getByRole("button", { name: "Réception" }).click();
  await expectView(page, "saisie");
  const received = page.getByLabel("Combien en avez-vous reçu ? (pièces)");
  await expect(received).toBeFocused();
  await received.fill("1,5");
  await page.getByRole("button", { name: "Enregistrer" }).click();
  await expect(page.getByRole("alert")).toHaveText("Cette unité se compte en nombres entiers.");
  await received.fill("10");
  await page.getByLabel("Note (facultatif)").fill("Livraison du fournisseur");
  await page.getByRole("button", { name: "Enregistrer" }).click();
  await expectView(page, "fiche");
  const bar = page.locator(".scheduled-bar__entry");
  await expect(bar).toContainText("Enregistrement programmé");
  await expect(bar.getByRole("button", { name: /^Annuler \([1-5] s\)$/ })).toBeVisible();
  await page.screenshot({ path: `${SHOTS}/bar-counting-down.png` });
  await expect(toast(page)).toHaveText("Enregistré.", { timeout: 8_000 });
  await expect(bar).toHaveCount(0);
  await expect(stock).toContainText("En stock 10 pièces · Réservé 0 pièce");
  await expect(stock).toContainText("Disponible : 10 pièces");
  await page.screenshot({ path: `${SHOTS}/sheet-with-stock.png`, fullPage: true });

  // A recount cancelled within the five seconds changes nothing.
  await stock.getByRole("button", { name: "J'ai recompté" }).click();
  await expect(page.getByText("Enregistré aujourd'hui : 10 pièces")).toBeVisible();
  await page.getByLabel("Combien en avez-vous vraiment ? (pièces)").fill("7");
  await expect(page.getByText("Écart : -3 pièces")).toBeVisible();
  await page.screenshot({ path: `${SHOTS}/recount-difference.png`, fullPage: true });
  await page.getByRole("button", { name: "Enregistrer" }).click();
  await expectView(page, "fiche");
  await bar.getByRole("button", { name: /^Annuler/ }).click();
  await expect(toast(page)).toHaveText("Annulé : rien n'a été enregistré.");
  await page.waitForTimeout(5_500);
  await expect(stock).toContainText("En stock 10 pièces");

  await stock.getByRole("button", { name: "J'ai recompté" }).click();
  await page.getByLabel("Combien en avez-vous vraiment ? (pièces)").fill("7");
  await page.getByRole("button", { name: "Enregistrer" }).click();
  await expect(toast(page)).toHaveText("Enregistré.", { timeout: 8_000 });
  await expect(stock).toContainText("En stock 7 pièces");

  await stock.getByRole("button", { name: "Historique" }).click();
  await expectView(page, "historique");
  const lines = page.locator(".catalogue-movement");
  await expect(lines).toHaveCount(2);
  await expect(lines.nth(0)).toContainText(/^\d\d\/\d\d — Recompte : -3 pièces — Camille$/);
  await expect(lines.nth(1)).toContainText(/^\d\d\/\d\d — Réception : \+10 pièces — Camille/);
  await expect(lines.nth(1)).toContainText("Livraison du fournisseur");
  await page.screenshot({ path: `${SHOTS}/history.png`, fullPage: true });
});

test("a service in hours has no usual length; a second item of the same name is refused", async ({ page, service }) => {
  await openCatalogue(page, service);
  await page.getByRole("button", { name: "Ajouter", exact: true }).click();
  await page.getByLabel("Une prestation (main-d'œuvre, forfait…)").check();
  await expect(page.getByLabel("Délai pour en recevoir (jours, facultatif)")).toHaveCount(0);
  await expect(page.getByLabel("Durée habituelle pour 1 pièce (facultatif)")).toBeVisible();
  await page.getByLabel("Unité").selectOption({ label: "heure" });
  await expect(page.getByText(/^Durée habituelle/)).toHaveCount(0);
  await page.getByLabel("Nom", { exact: true }).fill("Réglage de portes");
  await page.getByLabel("Prix de vente HT (€) par heure").fill("52");
  await page.getByRole("button", { name: "Enregistrer" }).click();
  await expect(toast(page)).toHaveText("Ajouté au catalogue.");
  await expectView(page, "catalogue");
  await expect(row(page, "Réglage de portes")).toContainText("52,00 € HT");
  await expect(row(page, "Réglage de portes")).toContainText("Prestation · heure");

  await page.getByRole("button", { name: "Ajouter", exact: true }).click();
  await page.getByLabel("Nom", { exact: true }).fill("réglage de portes ");
  await page.getByLabel("Prix de vente HT (€) par pièce").fill("40");
  await page.getByRole("button", { name: "Enregistrer" }).click();
  await expect(page.getByRole("alert")).toHaveText("Ce nom existe déjà dans votre catalogue.");
  await expect(page.getByLabel("Nom", { exact: true })).toHaveValue("réglage de portes ");
  await expect(page.getByLabel("Prix de vente HT (€) par pièce")).toHaveValue("40");
});

test("a sheet whose article got stock meanwhile cannot change its unit", async ({ page, service }) => {
  await openCatalogue(page, service);
  const loaded = page.waitForResponse((answer) => new URL(answer.url()).pathname === "/catalog");
  await row(page, "Poignée de porte laiton").click();
  await loaded;
  await expect(page.getByRole("region", { name: "Stock" })).toContainText("En stock 0 pièce");
  await expect(page.getByLabel("Unité")).toBeEnabled();

  const token = await ownerToken(service);
  const items = (await (await service.request("GET", "/catalog", undefined, token)).json()) as {
    items: { id: string; label: string }[];
  };
  const handle = items.items.find((item) => item.label === "Poignée de porte laiton");
  expect(handle).toBeDefined();
  const received = await service.request("POST", `/catalog/${handle?.id}/reception`, { quantity: "4" }, token);
  expect(received.status).toBe(200);

  await page.getByLabel("Unité").selectOption({ label: "mètre" });
  await page.getByRole("button", { name: "Enregistrer" }).click();
  await expect(page.getByRole("alert")).toHaveText(
    "Cet article a déjà du stock enregistré : son type et son unité ne changent plus.",
  );
  await expectView(page, "fiche");
});

test("withdrawing an item, finding it among the withdrawn, and putting it back; the search", async ({
  page,
  service,
}) => {
  await openCatalogue(page, service);
  const search = page.getByRole("searchbox", { name: "Rechercher…" });
  await search.fill("  PARQUET ");
  await expect(page.locator(".catalogue-row")).toHaveCount(2);
  await search.fill("PLI-CH");
  await expect(page.locator(".catalogue-row")).toHaveText([/Plinthe chêne 70 mm/]);
  await search.fill("armoire");
  await expect(page.getByText("Rien ne correspond à « armoire ».")).toBeVisible();
  await search.fill("");

  await row(page, "Charnière inox 80 mm").click();
  await page.getByRole("button", { name: "Retirer du catalogue" }).click();
  await expect(toast(page)).toHaveText("Enregistré.");
  await expectView(page, "catalogue");
  await expect(row(page, "Charnière inox 80 mm")).toHaveCount(0);

  await page.getByRole("button", { name: "Voir les articles retirés" }).click();
  await expect(page.getByRole("heading", { name: "Articles retirés" })).toBeVisible();
  await expect(page.locator(".catalogue-row")).toHaveCount(2);
  await expect(page.getByRole("button", { name: "Ajouter", exact: true })).toHaveCount(0);
  await page.screenshot({ path: `${SHOTS}/withdrawn-list.png`, fullPage: true });

  await row(page, "Charnière inox 80 mm").click();
  await expect(page.getByLabel("Nom", { exact: true })).toBeDisabled();
  await expect(page.getByLabel("Prix de vente HT (€) par pièce")).toBeDisabled();
  await expect(page.getByRole("button", { name: "Enregistrer" })).toHaveCount(0);
  const stock = page.getByRole("region", { name: "Stock" });
  await expect(stock.getByRole("button", { name: "Réception" })).toHaveCount(0);
  await expect(stock.getByRole("button", { name: "Historique" })).toBeVisible();
  await page.screenshot({ path: `${SHOTS}/withdrawn-sheet.png`, fullPage: true });
  await page.getByRole("button", { name: "Remettre dans le catalogue" }).click();
  await expect(toast(page)).toHaveText("Enregistré.");
  await expectView(page, "catalogue");
  await expect(row(page, "Charnière inox 80 mm")).toContainText("Disponible : 40 pièces");
});
