// The requests inbox end to end: a customer's request from the public page
// turned into a client and a quote; a forwarded e-mail answered with a slot
// that gets taken before approval; a pasted e-mail ignored and reopened; the
// request link and the inbound address.
import type { Page } from "@playwright/test";
import type { DevService } from "../devservice";
import { advanceClock, openDemoHome, screenshot, tokenOf } from "../home/helpers";
import { expect, test } from "../session/demo-fixtures";
import { expectView } from "../session/helpers";

async function openRequests(page: Page): Promise<void> {
  await page
    .getByRole("navigation", { name: "Navigation principale" })
    .getByRole("button", { name: "Demandes" })
    .click();
  await expectView(page, "demandes");
  await expect(page.getByRole("heading", { level: 1, name: "Demandes" })).toBeFocused();
}

async function owner(service: DevService, page: Page, method: string, path: string, body?: unknown) {
  const answer = await service.request(method, path, body, await tokenOf(page));
  expect(answer.status, `${method} ${path}`).toBeLessThan(300);
  return (await answer.json()) as Record<string, unknown>;
}

const row = (page: Page, name: string) => page.locator(".requests-row").filter({ hasText: name });

test("a request from the public page becomes a client and a quote", async ({ page, service }) => {
  await openDemoHome(page, service);
  const link = (await owner(service, page, "GET", "/requests/link")) as { url: string };
  await openRequests(page);

  // The customer's side, in another window: a plain page, no script.
  const customer = await page.context().newPage();
  await customer.goto(link.url);
  await expect(customer.getByRole("heading", { level: 1, name: "Menuiserie Démo" })).toBeVisible();
  await customer.getByLabel("Porte intérieure chêne 83 cm (pièce(s))").fill("1");
  await customer.getByLabel("Pose de porte intérieure (forfait)").fill("1");
  await customer
    .getByLabel("Votre demande")
    .fill("Bonjour,\nLa porte de la salle de bains ne ferme plus, il faut la changer.");
  await customer.getByLabel("Votre nom").fill("Julie Martin");
  await customer.getByLabel("Votre email").fill("julie.martin@exemple.fr");
  await customer.getByLabel("Adresse des travaux").fill("12 rue des Lilas\n69003 Lyon");
  await customer.getByRole("button", { name: "Envoyer ma demande" }).click();
  await expect(customer.getByRole("heading", { level: 1, name: "Demande envoyée" })).toBeVisible();
  await customer.close();

  // The owner's list, read again.
  await page.getByRole("button", { name: "Voir les demandes ignorées" }).click();
  await page.getByRole("button", { name: "Voir les demandes en cours" }).click();
  await expect(row(page, "Julie Martin").locator(".requests-row__name--new")).toHaveText("Julie Martin");
  await expect(page.getByText("Probablement indésirables (1)")).toBeVisible();
  await screenshot(page, "requests-list");

  await row(page, "Julie Martin").click();
  await expectView(page, "demande");
  await expect(page.getByRole("heading", { level: 1, name: "Julie Martin" })).toBeFocused();
  await expect(page.getByRole("status").filter({ hasText: "Ardoxa lit la demande…" })).toBeVisible();
  await expect(page.getByText(/^Devis prêt à préparer · créneau proposé /)).toBeVisible({ timeout: 15000 });
  await expect(page.getByText("Coordonnées (à vérifier)")).toBeVisible();

  await page.getByRole("button", { name: "Vérifier les coordonnées" }).click();
  await expect(page.getByLabel("Nom")).toHaveValue("Julie Martin");
  await page.getByLabel("Téléphone").fill("06 12 34 56 78");
  await page.getByLabel("Téléphone").press("Enter");
  await expect(page.getByText("Coordonnées", { exact: true })).toBeVisible();
  await page.getByRole("button", { name: "Créer le client" }).click();
  await expect(page.getByText("Client : Julie Martin")).toBeVisible();
  await page.getByRole("button", { name: "Préparer le devis" }).click();
  await expectView(page, "devis-brouillon");
  await expect(page.getByLabel("Désignation").first()).toHaveValue("Porte intérieure chêne 83 cm");
  // Opened in the request's context: the way back leads to the request.
  await page.getByRole("button", { name: "Retour à la demande" }).click();
  await expectView(page, "demande");
  await expect(page.getByRole("button", { name: "Ouvrir le devis" })).toBeVisible();
  await expect(page.getByRole("button", { name: "Préparer le devis" })).toHaveCount(0);
});

test("a forwarded e-mail is answered with a slot, taken before approval, then the next one", async ({
  page,
  service,
}) => {
  await openDemoHome(page, service);
  const inbound = (await owner(service, page, "GET", "/requests/inbound")) as { address: string };
  const delivered = await (
    await service.request("POST", "/dev/inbound-email", {
      to: inbound.address,
      from: "camille.pro@menuiserie-demo.fr",
      subject: "TR: Deux portes",
      text: "---------- Message transféré ---------\nDe : Louis Garcia <louis.garcia@exemple.fr>\n\nBonjour, il me faudrait 2 x porte intérieure chêne 83 cm et 2 x pose de porte intérieure.\nMerci\nLouis Garcia",
      attachments: 1,
    })
  ).json();
  expect(delivered.kept).toBe(true);
  await advanceClock(service, 6);

  await openRequests(page);
  await row(page, "Louis Garcia").click();
  await expectView(page, "demande");
  await expect(page.getByText("1 pièce jointe, restée dans votre messagerie")).toBeVisible();
  await page.getByRole("button", { name: "Répondre au client" }).click();
  await expect(page.getByText("Vérifiez l'email du client avant de lui répondre.")).toBeVisible();
  await page.getByRole("button", { name: "Enregistrer les coordonnées" }).click();
  await expect(page.getByText("Coordonnées", { exact: true })).toBeVisible();
  await page.getByRole("button", { name: "Répondre au client" }).click();
  await expectView(page, "reponse-demande");
  await expect(page.getByText("Pour : Louis Garcia — louis.garcia@exemple.fr")).toBeVisible();
  await expect(page.getByText(/^Créneau proposé : /)).toBeVisible();
  await screenshot(page, "request-reply");

  const draft = (await owner(service, page, "GET", `/requests/${delivered.requestId}/reply`)) as {
    slot: { date: string; debut: string };
  };
  await page.getByRole("button", { name: "Mettre à valider" }).click();
  await expectView(page, "verifier");
  await expect(page.getByText("Créneau proposé :")).toBeVisible();

  // Meanwhile a job is planned on that very slot.
  await owner(service, page, "POST", "/missions", {
    title: "Dépannage urgent",
    scheduledOn: draft.slot.date,
    startTime: draft.slot.debut,
  });
  await page.getByRole("button", { name: "Valider et envoyer" }).click();
  await expect(page.getByText("Ce créneau vient d'être pris.")).toBeVisible();
  await page.getByRole("button", { name: "Proposer le créneau suivant" }).click();
  await expectView(page, "reponse-demande");
  await expect(page.getByText(/^Nouveau créneau proposé : .+\. Relisez le texte\.$/)).toBeVisible();
  await page.getByRole("button", { name: "Mettre à valider" }).click();
  await expectView(page, "verifier");
});

test("a pasted e-mail is ignored, then reopened", async ({ page, service }) => {
  await openDemoHome(page, service);
  await openRequests(page);
  await page.getByRole("button", { name: "Coller un email" }).click();
  const text = page.getByLabel("Texte de l'email reçu");
  await text.fill("   ");
  await expect(page.getByRole("button", { name: "Lire ce texte" })).toBeDisabled();
  await text.fill("Bonjour, je cherche quelqu'un pour poser une porte coulissante.\nMarie Lopez\n07 11 22 33 44");
  await page.getByRole("button", { name: "Lire ce texte" }).click();
  await expectView(page, "demande");
  await page.getByRole("button", { name: "Ignorer" }).click();
  await expect(page.getByRole("button", { name: "Rouvrir" })).toBeVisible();
  await page.getByRole("button", { name: "Retour", exact: true }).click();
  await expectView(page, "demandes");
  await page.getByRole("button", { name: "Voir les demandes ignorées" }).click();
  await expect(page.getByRole("heading", { level: 1, name: "Demandes ignorées" })).toBeVisible();
  await row(page, "poser une porte coulissante").click();
  await page.getByRole("button", { name: "Rouvrir" }).click();
  await expect(page.getByRole("button", { name: "Ignorer" })).toBeVisible();

  // A read orange request, to look at.
  await page.getByRole("button", { name: "Retour", exact: true }).click();
  await expect(page.getByRole("heading", { level: 1, name: "Demandes" })).toBeVisible();
  await row(page, "Marc Dubois").click();
  await expect(page.getByText(/^À commander : Poignée de porte laiton · créneau proposé /)).toBeVisible();
  await screenshot(page, "request-orange");
});

test("the request link is copied, renewed and cut; the inbound address gets its senders and is cut", async ({
  page,
  service,
}) => {
  await openDemoHome(page, service);
  await openRequests(page);
  await page.getByRole("button", { name: "Mon lien de demande" }).click();
  await expectView(page, "lien-demande");
  await expect(page.getByRole("heading", { level: 1, name: "Mon lien de demande" })).toBeFocused();
  const first = (await owner(service, page, "GET", "/requests/link")) as { url: string };
  await expect(page.getByText(first.url)).toBeVisible();
  await page.getByRole("button", { name: "Copier le lien" }).click();
  await expect(page.getByRole("status")).toHaveText(/^(Lien copié\.|http:\/\/.+)$/);
  await screenshot(page, "request-link");
  await page.getByRole("button", { name: "Nouveau lien" }).click();
  await expect(
    page.getByText("L'ancien lien ne marchera plus : il faudra partager le nouveau. Continuer ?"),
  ).toBeVisible();
  await page.getByRole("button", { name: "Oui, nouveau lien" }).click();
  await expect(page.getByText("Nouveau lien prêt.")).toBeVisible();
  expect((await fetch(first.url)).status).toBe(404);
  await page.getByRole("button", { name: "Couper le lien" }).click();
  await page.getByRole("button", { name: "Oui, couper le lien" }).click();
  await expect(page.getByText("Lien coupé.")).toBeVisible();
  await expect(page.getByRole("button", { name: "Activer mon lien" })).toBeVisible();

  await page.getByRole("button", { name: "Retour", exact: true }).click();
  await page.getByRole("button", { name: "Mon adresse de transfert" }).click();
  await expectView(page, "adresse-transfert");
  await expect(page.getByLabel("Adresse autorisée 1")).toHaveValue("camille.pro@menuiserie-demo.fr");
  await page.getByLabel("Adresse autorisée 2").fill("Bureau@Menuiserie-Demo.fr");
  await page.getByLabel("Adresse autorisée 3").fill("bureau@menuiserie-demo.fr");
  await page.getByRole("button", { name: "Enregistrer les adresses" }).click();
  await expect(page.getByText("Adresses enregistrées.")).toBeVisible();
  await expect(page.getByLabel("Adresse autorisée 2")).toHaveValue("bureau@menuiserie-demo.fr");
  await expect(page.getByLabel("Adresse autorisée 3")).toHaveValue("");
  await screenshot(page, "inbound-address");
  await page.getByRole("button", { name: "Couper l'adresse" }).click();
  await page.getByRole("button", { name: "Oui, couper l'adresse" }).click();
  await expect(page.getByText("Adresse coupée.")).toBeVisible();
  await expect(page.getByRole("button", { name: "Créer mon adresse" })).toBeVisible();
});
