// A field worker on their phone: the single chantier opens at start, photos
// and a voice note leave through the outbox (at once, or once the network is back), and a
// capture for a chantier cancelled meanwhile ends "Pas envoyé".
import type { Page } from "@playwright/test";
import { setDeviceOffline } from "../fixtures";
import { expect, test } from "../session/demo-fixtures";
import { DEMO_OWNER, expectView, signIn } from "../session/helpers";
import {
  asOwner,
  missionRow,
  newFieldWorker,
  openMissionList,
  ownerToken,
  PHOTO_FILE,
  pair,
  screenshot,
  todayInParis,
} from "./helpers";

test.use({ locale: "fr-FR" });

/** A phone-sized device, paired as a new field worker with one chantier of today. */
async function workerWithOneChantier(
  service: Parameters<typeof ownerToken>[0],
  newDevice: () => Promise<Page>,
  name: string,
) {
  const token = await ownerToken(service);
  const worker = await newFieldWorker(service, token, name);
  const clients = await asOwner<{ clients: { id: string; name: string }[] }>(service, token, "GET", "/clients");
  const client = clients.clients.find((c) => c.name === "Atelier Côté Jardin");
  const { id } = await asOwner<{ id: string }>(service, token, "POST", "/missions", {
    title: "Pose d'une verrière",
    clientId: client?.id,
    place: "8 chemin des Mouilles\nBâtiment B\n69130 Écully",
    contactName: "Sophie Martin",
    contactPhone: "+33 4 72 18 64 02",
    scheduledOn: todayInParis(),
    startTime: "10:00",
    durationMinutes: 180,
    steps: ["Poser les montants", "Vitrer", "Joints silicone"],
    instructions: "Accès par le portail du fond.\nPrévenir avant de couper le courant.",
    assignees: [worker.userId],
  });
  const phone = await newDevice();
  await phone.setViewportSize({ width: 390, height: 844 });
  await pair(phone, worker.code);
  return { phone, token, missionId: id };
}

/** Picks a photo with the phone's camera picker. */
async function takePhoto(phone: Page): Promise<void> {
  await phone.locator('input[type="file"][accept="image/*"]').setInputFiles(PHOTO_FILE);
}

test("a field worker lands on their only chantier, sends a photo, and another once the network is back", async ({
  page,
  service,
  newDevice,
}) => {
  const { phone } = await workerWithOneChantier(service, newDevice, "Théo");
  await expectView(phone, "terrain-mission");
  await expect(phone.getByText("Théo", { exact: true })).toBeVisible();
  await expect(phone.getByRole("heading", { level: 1, name: "Pose d'une verrière" })).toBeVisible();
  await expect(phone.getByText("Chantier", { exact: true })).toBeVisible();
  await expect(phone.getByText(/^[A-Z][a-z]+ \d+(er)? · 10 h 00$/)).toBeVisible();
  await expect(phone.getByText("Accès par le portail du fond.")).toContainText(
    "Consignes : Accès par le portail du fond.",
  );
  await expect(phone.getByRole("link", { name: "+33 4 72 18 64 02" })).toHaveAttribute("href", "tel:+33472186402");
  await expect(phone.getByText("Rien pour l'instant.")).toBeVisible();

  // Coming back to the list does not open the chantier again.
  await phone.getByRole("button", { name: "Retour à la liste" }).click();
  await expectView(phone, "terrain");
  await expect(phone.getByRole("heading", { level: 1, name: "Mes chantiers" })).toBeVisible();
  const row = phone.locator(".field-row", { hasText: "Pose d'une verrière" });
  await expect(row).toContainText("8 chemin des Mouilles");
  await expect(row).not.toContainText("Bâtiment B");
  await screenshot(phone, "field-list", true);
  await expectView(phone, "terrain");
  await row.click();
  await expectView(phone, "terrain-mission");

  await takePhoto(phone);
  const bar = phone.locator(".capture-panel__bar");
  await expect(bar).toContainText("Photo prête");
  await expect(bar.getByRole("button", { name: /^Annuler \(\d s\)$/ })).toBeVisible();
  await screenshot(phone, "field-mission-capture", true);
  await expect(phone.getByText(/^✓ Photo \d+ h \d\d$/)).toBeVisible({ timeout: 15_000 });
  await expect(bar).not.toContainText("Photo prête");
  await screenshot(phone, "field-mission", true);

  // Offline, the next photo waits on the phone, on the panel and on the list.
  await setDeviceOffline(phone.context(), phone, true);
  await takePhoto(phone);
  await expect(bar).toContainText("Photo prête");
  await expect(phone.locator(".capture-panel").getByText("En attente de réseau (1)")).toBeVisible({
    timeout: 15_000,
  });
  await phone.getByRole("button", { name: "Retour à la liste" }).click();
  await expectView(phone, "terrain");
  await expect(phone.getByText("En attente de réseau (1)")).toBeVisible();
  await expect(phone.getByText(/^Hors connexion — dernières infos du \d\d:\d\d$/)).toBeVisible();
  await screenshot(phone, "field-list-offline", true);
  await setDeviceOffline(phone.context(), phone, false);
  await expect(phone.getByText("En attente de réseau (1)")).toHaveCount(0, { timeout: 15_000 });

  // The owner sees both.
  await page.goto("/");
  await signIn(page, service, DEMO_OWNER);
  await expectView(page, "accueil");
  await openMissionList(page);
  await expect(missionRow(page, "Pose d'une verrière")).toContainText("Théo · 2 envois");
  await expect(missionRow(page, "Pose d'une verrière")).toContainText("À regarder");
});

test("a capture for a chantier cancelled while the phone was offline ends not sent, and the chantier says it is closed", async ({
  service,
  newDevice,
}) => {
  const { phone, token, missionId } = await workerWithOneChantier(service, newDevice, "Noé");
  await expectView(phone, "terrain-mission");
  await setDeviceOffline(phone.context(), phone, true);
  await takePhoto(phone);
  await expect(phone.locator(".capture-panel").getByText("En attente de réseau (1)")).toBeVisible({
    timeout: 15_000,
  });
  await asOwner(service, token, "POST", `/missions/${missionId}/status`, { to: "ANNULEE" });
  await setDeviceOffline(phone.context(), phone, false);
  const givenUp = phone.locator(".capture-panel__given-up-entry");
  await expect(givenUp).toContainText("Photo · Pas envoyé — ce chantier n'est plus ouvert", { timeout: 15_000 });
  await expect(givenUp.getByRole("button", { name: "Supprimer" })).toBeVisible();
  await expect(givenUp.getByRole("button", { name: "Réessayer" })).toHaveCount(0);
  await expect(phone.getByRole("alert")).toHaveText("Ce chantier n'est plus ouvert.");
  await screenshot(phone, "field-mission-closed", true);
});

test("a voice note recorded with the phone's microphone waits its five seconds, then is sent", async ({
  service,
  newDevice,
}) => {
  const { phone } = await workerWithOneChantier(service, newDevice, "Lina");
  await expectView(phone, "terrain-mission");
  await phone.getByRole("button", { name: "Vocal" }).click();
  const stop = phone.getByRole("button", { name: /^Arrêter · 0:0[1-9] \/ 2:00$/ });
  await expect(stop).toBeVisible();
  await expect(phone.getByRole("button", { name: "Photo" })).toBeDisabled();
  await stop.click();
  const bar = phone.locator(".capture-panel__bar");
  await expect(bar).toContainText(/Vocal prêt · 0:0\d/);
  await expect(phone.getByText(/^✓ Vocal 0:0\d · \d+ h \d\d$/)).toBeVisible({ timeout: 15_000 });
  await expect(bar).not.toContainText("Vocal prêt");
  await screenshot(phone, "field-mission-voice", true);
});
