// Signing, sending and the client's answer in real Chromium against the
// built UI and a fresh development service with the demo joinery: a draft
// checked then signed, its PDF downloaded and sent (and a send cancelled in
// its five seconds), a preview gone stale because another device edited the
// quote, an acceptance cancelled then recorded with its stock, an expired
// quote's question, a refusal, a correction and the cancellation of an
// accepted quote.
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import type { Page } from "@playwright/test";
import type { DevService } from "../devservice";
import { advanceClock, tokenOf } from "../home/helpers";
import { expect, test } from "../session/demo-fixtures";
import { DEMO_OWNER, expectView, signIn } from "../session/helpers";

const SHOTS = "test-results/quotes";

const rows = (page: Page) => page.locator(".quote-rows > li");
const toast = (page: Page) => page.locator(".scheduled-bar__toast");
const bar = (page: Page) => page.locator(".scheduled-bar__entry");
const title = (page: Page) => page.getByRole("heading", { level: 1 });

interface ServiceQuote {
  id: string;
  number: string | null;
  status: string;
  displayState: string;
  updatedAt: string;
  editedAt: string;
  lastEmail: { to: string; at: string } | null;
  [member: string]: unknown;
}

async function openList(page: Page, service: DevService): Promise<void> {
  await page.goto("/");
  await signIn(page, service, DEMO_OWNER);
  await expectView(page, "accueil");
  await page
    .getByRole("complementary")
    .filter({ has: page.getByRole("navigation") })
    .getByRole("button", { name: "Mes devis" })
    .click();
  await expectView(page, "devis");
}

async function call(service: DevService, page: Page, method: string, path: string, body?: unknown) {
  const answer = await service.request(method, path, body, await tokenOf(page));
  return answer;
}

async function quotes(service: DevService, page: Page): Promise<ServiceQuote[]> {
  const answer = await call(service, page, "GET", "/quotes");
  return ((await answer.json()) as { quotes: ServiceQuote[] }).quotes;
}

async function quote(service: DevService, page: Page, id: string): Promise<ServiceQuote> {
  return (await (await call(service, page, "GET", `/quotes/${id}`)).json()) as ServiceQuote;
}

async function quoteOf(service: DevService, page: Page, clientName: string, status: string): Promise<ServiceQuote> {
  const found = (await quotes(service, page)).find(
    (q) => (q as { clientName?: string }).clientName === clientName && q.status === status,
  );
  if (!found) throw new Error(`pas de devis ${status} pour ${clientName}`);
  return quote(service, page, found.id);
}

async function mailbox(service: DevService) {
  const answer = await service.request("GET", "/dev/mailbox");
  const { messages } = (await answer.json()) as {
    messages: { to: string; subject: string; kind: string; attachments: { name: string; sha256: string }[] }[];
  };
  return messages.filter((message) => message.kind === "MESSAGE");
}

async function openDraftPreview(page: Page, clientName: string, validityDays?: string): Promise<void> {
  await rows(page)
    .filter({ hasText: `Brouillon · ${clientName}` })
    .click();
  await expectView(page, "devis-brouillon");
  if (validityDays) await page.getByLabel("Validité (jours)").fill(validityDays);
  await expect(page.locator(".quote-editor [role=status]").first()).toHaveText("Brouillon enregistré.");
  await page.getByRole("button", { name: "Voir et signer" }).click();
  await expectView(page, "devis-apercu");
  await expect(title(page)).toHaveText("Vérifier avant de signer");
  await expect(title(page)).toBeFocused();
}

test("a checked draft is signed, its PDF downloaded, then sent to the client with its attachment", async ({
  page,
  service,
}) => {
  test.setTimeout(120_000);
  await openList(page, service);
  await openDraftPreview(page, "Boulangerie Lefèvre");
  const printed = page.getByRole("region", { name: "Le devis" });
  await expect(printed).toContainText("Boulangerie Lefèvre");
  await expect(printed).toContainText("Lieu : 52 rue de Marseille, 69007 Lyon — boutique");
  await expect(printed).toContainText("4 pièces × 165,00 € HT · TVA 20 %");
  await expect(printed).toContainText("0 € — à vérifier");
  await expect(printed).toContainText("Paiement à réception de facture. Devis gratuit.");
  await expect(printed).toContainText("Acompte à la commande (30 %)");
  await expect(page.getByRole("img", { name: "Votre signature" })).toBeVisible();
  await expect(page.getByRole("img", { name: "Votre tampon" })).toBeVisible();
  await expect(page.getByText("Avant de signer", { exact: true })).toHaveCount(0);
  await page.screenshot({ path: `${SHOTS}/preview.png`, fullPage: true });

  await page.getByRole("button", { name: "Signer et tamponner" }).click();
  await expectView(page, "devis-signe");
  const signed = await quoteOf(service, page, "Boulangerie Lefèvre", "SIGNE");
  const number = signed.number ?? "";
  // After the demo's six signed quotes, the two accepted ones its invoices start from, the finished chantier's
  // and the invoiced parquet.
  expect(number).toMatch(/^D-\d{4}-0011$/);
  await expect(toast(page)).toHaveText(`Devis ${number} signé et tamponné.`);
  await expect(title(page)).toHaveText(`Devis ${number}`);
  await expect(page.getByText(/^Signé le \d\d\/\d\d\/\d{4} · valable jusqu'au \d\d\/\d\d\/\d{4}$/)).toBeVisible();
  await expect(page.getByText("Signé, en attente du client")).toBeVisible();
  await page.screenshot({ path: `${SHOTS}/signed.png`, fullPage: true });

  // The download: the number as its name, the service's bytes.
  const [download] = await Promise.all([
    page.waitForEvent("download"),
    page.getByRole("button", { name: "Télécharger le PDF" }).click(),
  ]);
  expect(download.suggestedFilename()).toBe(`${number}.pdf`);
  const served = Buffer.from(await (await call(service, page, "GET", `/quotes/${signed.id}/pdf`)).arrayBuffer());
  expect(readFileSync(await download.path()).equals(served)).toBe(true);

  // A send cancelled within its five seconds reopens the form as typed and sends nothing.
  await page.getByRole("button", { name: "Envoyer au client" }).click();
  await expectView(page, "devis-envoi");
  await expect(title(page)).toHaveText(`Envoyer le devis ${number}`);
  await expect(page.getByLabel("Pour (Boulangerie Lefèvre)")).toHaveValue("contact@boulangerie-lefevre.fr");
  await expect(page.getByText(`Devis-${number}.pdf`)).toBeVisible();
  await expect(page.getByText("1 234,00 €")).toHaveCount(0);
  await expect(page.getByText("Enregistrer cette adresse sur la fiche du client")).toHaveCount(0);
  await page.getByLabel("Objet").fill("");
  await page.getByRole("button", { name: "Envoyer" }).click();
  await expect(
    page.getByText("L'objet doit tenir sur une ligne (200 caractères au plus), sans tabulation."),
  ).toBeVisible();
  await page.getByLabel("Objet").fill(`Votre devis ${number}`);
  await page.getByLabel("Message").fill("Bonjour,\n\nVoici le devis du comptoir.\n\nCamille");
  await page.screenshot({ path: `${SHOTS}/send.png`, fullPage: true });
  // The sending service out of reach: said so, nothing prepared stays behind.
  await service.request("POST", "/dev/fail", {
    operation: "prepareQuoteEmail",
    status: 503,
    code: "ENVOI_INDISPONIBLE",
  });
  await page.getByRole("button", { name: "Envoyer" }).click();
  await expect(page.getByText("Impossible d'envoyer pour l'instant. Réessayez dans un moment.")).toBeVisible();
  await expect(page.getByRole("button", { name: "Envoyer" })).toBeEnabled();
  await page.getByRole("button", { name: "Envoyer" }).click();
  await expectView(page, "devis-signe");
  await expect(bar(page)).toContainText("Envoi du devis programmé");
  await expect(page.getByText("Envoi au client en cours…")).toBeVisible();
  await bar(page)
    .getByRole("button", { name: /^Annuler/ })
    .click();
  await expect(toast(page)).toHaveText("Envoi annulé : rien n'est parti.");
  await expectView(page, "devis-envoi");
  await expect(page.getByLabel("Objet")).toHaveValue(`Votre devis ${number}`);
  await expect(page.getByLabel("Message")).toHaveValue("Bonjour,\n\nVoici le devis du comptoir.\n\nCamille");
  expect(await mailbox(service)).toEqual([]);

  // Sent this time: "Envoyé.", then the message with its attachment, and the quote knows it.
  await page.getByRole("button", { name: "Envoyer" }).click();
  await expectView(page, "devis-signe");
  await expect(toast(page)).toHaveText("Envoyé.", { timeout: 10_000 });
  await expect.poll(async () => (await mailbox(service)).length, { timeout: 20_000 }).toBe(1);
  const message = (await mailbox(service))[0];
  if (!message) throw new Error("no message");
  expect(message.to).toBe("contact@boulangerie-lefevre.fr");
  expect(message.subject).toBe(`Votre devis ${number}`);
  expect(message.attachments.map((file) => file.name)).toEqual([`Devis-${number}.pdf`]);
  await expect(
    page.getByText(/^Envoyé le \d\d\/\d\d\/\d{4} à \d\d:\d\d à contact@boulangerie-lefevre\.fr$/),
  ).toBeVisible({ timeout: 25_000 });
  await page.screenshot({ path: `${SHOTS}/sent.png`, fullPage: true });
});

test("a preview gone stale because another device edited the quote signs nothing and shows the new version", async ({
  page,
  service,
  newDevice,
}) => {
  await openList(page, service);
  await openDraftPreview(page, "Syndic Les Terrasses de Fourvière");
  const shown = await quoteOf(service, page, "Syndic Les Terrasses de Fourvière", "BROUILLON");

  // Another device saves a new note meanwhile.
  const other = await newDevice();
  await openList(other, service);
  await rows(other).filter({ hasText: "Brouillon · Syndic Les Terrasses de Fourvière" }).click();
  await expectView(other, "devis-brouillon");
  await other.getByLabel("Note pour le client (facultatif)").fill("Accès par le portail de la rue Cléberg.");
  // The way back waits for the save to reach the service.
  await other.getByRole("button", { name: "Retour à mes devis" }).click();
  await expectView(other, "devis");

  await page.getByRole("button", { name: "Signer et tamponner" }).click();
  await expect(
    page.getByText(
      "Le devis a changé depuis cet aperçu (modification ou nouveau taux). Relisez-le avant de signer : rien n'a été signé.",
    ),
  ).toBeVisible();
  await expect(page.getByRole("region", { name: "Le devis" })).toContainText("Accès par le portail de la rue Cléberg.");
  await expect(page.getByRole("button", { name: "Signer et tamponner" })).toBeEnabled();
  expect((await quote(service, page, shown.id)).status).toBe("BROUILLON");
  await page.screenshot({ path: `${SHOTS}/preview-stale.png`, fullPage: true });

  // A draft without client: what blocks, with its fix, and no signing.
  await page.getByRole("button", { name: "Retour à mes devis" }).click();
  await expectView(page, "devis");
  await openDraftPreview(page, "Sans client");
  const blockers = page.getByRole("region", { name: "Avant de signer" });
  await expect(blockers).toContainText("Choisissez le client.");
  await expect(page.getByRole("region", { name: "Le devis" })).toContainText("Client à choisir");
  await expect(page.getByRole("button", { name: "Signer et tamponner" })).toBeDisabled();
  await page.screenshot({ path: `${SHOTS}/preview-blocked.png`, fullPage: true });
  await blockers.getByRole("button", { name: "Modifier le devis" }).click();
  await expectView(page, "devis-brouillon");
});

test("the client's answers: an acceptance cancelled then recorded with its stock, then the quote cancelled", async ({
  page,
  service,
}) => {
  test.setTimeout(90_000);
  await openList(page, service);
  const waiting = await quoteOf(service, page, "Zoé Perrin", "SIGNE");
  await rows(page)
    .filter({ hasText: waiting.number ?? "" })
    .click();
  await expectView(page, "devis-signe");
  await expect(title(page)).toHaveText(`Devis ${waiting.number}`);
  await expect(page.getByText(/^Envoyé le \d\d\/\d\d\/\d{4} à \d\d:\d\d à zoe\.perrin@exemple\.fr$/)).toBeVisible();

  // The seeded PDF, its first page drawn as a picture to look at.
  const [download] = await Promise.all([
    page.waitForEvent("download"),
    page.getByRole("button", { name: "Télécharger le PDF" }).click(),
  ]);
  expect(download.suggestedFilename()).toBe(`${waiting.number}.pdf`);
  execFileSync("pdftoppm", [
    "-r",
    "70",
    "-png",
    "-f",
    "1",
    "-l",
    "1",
    "-singlefile",
    await download.path(),
    `${SHOTS}/seeded-pdf-page1`,
  ]);
  expect(existsSync(`${SHOTS}/seeded-pdf-page1.png`)).toBe(true);

  await page.getByRole("button", { name: "Le client a accepté" }).click();
  await expect(bar(page)).toContainText("Accord programmé");
  await expect(page.getByText("Accord en cours d'enregistrement…")).toBeVisible();
  await expect(page.getByRole("button", { name: "Le client a refusé" })).toHaveCount(0);
  await bar(page)
    .getByRole("button", { name: /^Annuler/ })
    .click();
  await expect(toast(page)).toHaveText("Annulé : rien n'a été enregistré.");
  expect((await quote(service, page, waiting.id)).status).toBe("SIGNE");

  await page.getByRole("button", { name: "Le client a accepté" }).click();
  await expect(toast(page)).toHaveText("Accord du client enregistré.", { timeout: 10_000 });
  const stock = page.getByRole("region", { name: "Stock" });
  await expect(stock).toContainText("Devis accepté.");
  await expect(stock).toContainText("Stock réservé : Porte intérieure chêne 83 cm × 1 pièce.");
  await expect(page.locator(".quote-status")).toHaveText("Accepté");
  await expect(page.getByRole("button", { name: "Demander l'acompte de 30 %" })).toBeVisible();
  await expect(page.getByRole("button", { name: "Facturer ce devis" })).toBeVisible();
  await expect(page.getByRole("button", { name: "Créer le chantier" })).toBeVisible();
  await page.screenshot({ path: `${SHOTS}/accepted.png`, fullPage: true });

  // Missions are not built yet: their screen stands as a placeholder, whose way back returns here.
  await page.getByRole("button", { name: "Créer le chantier" }).click();
  await expectView(page, "mission-form");
  await page.getByRole("button", { name: "Retour", exact: true }).click();
  await expectView(page, "devis-signe");
  await expect(page.locator(".quote-status")).toHaveText("Accepté");

  await page.getByRole("button", { name: "Annuler ce devis" }).click();
  const question = page.getByRole("alertdialog");
  await expect(question).toContainText("Annuler ce devis accepté ? Le stock réservé sera rendu.");
  await expect(question.getByRole("button", { name: "Non" })).toBeFocused();
  await question.getByRole("button", { name: "Oui, annuler le devis" }).click();
  await expect(toast(page)).toHaveText("Devis annulé : le stock réservé est rendu.");
  await expect(page.locator(".quote-status")).toHaveText("Annulé");
  expect((await quote(service, page, waiting.id)).status).toBe("ANNULE");
});

test("an expired quote asks before accepting; a refusal and a correction are confirmed in the page", async ({
  page,
  service,
}) => {
  test.setTimeout(90_000);
  await openList(page, service);
  const expired = await quoteOf(service, page, "Chloé Dubois", "SIGNE");
  expect(expired.displayState).toBe("EXPIRE");
  await rows(page)
    .filter({ hasText: expired.number ?? "" })
    .click();
  await expectView(page, "devis-signe");
  await page.getByRole("button", { name: "Le client a accepté" }).click();
  const question = page.getByRole("alertdialog");
  await expect(question).toContainText(/^Ce devis a expiré le \d\d\/\d\d\/\d{4}\. L'accepter quand même \?/);
  // Not a full-page picture: its resizing of the window would lay the frame out again.
  await page.screenshot({ path: `${SHOTS}/expired-question.png` });
  await expect(question).toBeVisible();
  await page.keyboard.press("Escape");
  await expect(question).toHaveCount(0);
  await expect(page.getByRole("button", { name: "Le client a accepté" })).toBeFocused();

  await page.getByRole("button", { name: "Le client a refusé" }).click();
  await expect(question).toContainText("Le client a refusé ce devis ? Le devis sera classé « Refusé ».");
  await question.getByRole("button", { name: "Oui, il a refusé" }).click();
  await expect(toast(page)).toHaveText("Devis classé « Refusé ».");
  await expect(title(page)).toBeFocused();
  await expect(page.locator(".quote-status")).toHaveText("Refusé");
  await expect(page.getByRole("button", { name: "Le client a accepté" })).toHaveCount(0);

  // A quote signed today for one day waits; once the service's clock has passed its validity, it has expired.
  await page.getByRole("button", { name: "Retour à mes devis" }).click();
  await expectView(page, "devis");
  await openDraftPreview(page, "Syndic Les Terrasses de Fourvière", "1");
  await page.getByRole("button", { name: "Signer et tamponner" }).click();
  await expectView(page, "devis-signe");
  await expect(page.getByText("Signé, en attente du client")).toBeVisible();
  const signed = await quoteOf(service, page, "Syndic Les Terrasses de Fourvière", "SIGNE");
  await advanceClock(service, 2 * 24 * 3600);
  await page.getByRole("button", { name: "Retour à mes devis" }).click();
  await expectView(page, "devis");
  await rows(page)
    .filter({ hasText: signed.number ?? "" })
    .click();
  await expectView(page, "devis-signe");
  await expect(page.locator(".quote-status")).toHaveText(/^Expiré le \d\d\/\d\d\/\d{4}$/);
  await page.getByRole("button", { name: "Le client a accepté" }).click();
  await expect(question).toContainText(/^Ce devis a expiré le \d\d\/\d\d\/\d{4}\. L'accepter quand même \?/);
  await question.getByRole("button", { name: "Non" }).click();
  await expect(question).toHaveCount(0);

  await page.getByRole("button", { name: "Corriger ce devis" }).click();
  await expect(question).toContainText("Une copie modifiable va s'ouvrir. Ce devis signé sera classé « Remplacé ».");
  await question.getByRole("button", { name: "Oui, corriger" }).click();
  await expect(toast(page)).toHaveText("Copie prête à corriger. L'ancien devis est classé « Remplacé ».");
  await expectView(page, "devis-brouillon");
  await expect(page.getByLabel("Note pour le client (facultatif)")).toHaveValue(
    "Remplacement des deux portes de local technique au rez-de-chaussée.",
  );
  expect((await quote(service, page, signed.id)).status).toBe("REMPLACE");
});
