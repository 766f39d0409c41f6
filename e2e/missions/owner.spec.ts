// The owner plans a chantier and follows it to the end; the demo's chantiers
// show with their details; offline, the list and a chantier come from the
// device's cache and are read again when the network returns.
import { setDeviceOffline } from "../fixtures";
import { expect, test } from "../session/demo-fixtures";
import { DEMO_OWNER, expectView, signIn } from "../session/helpers";
import { cachedKeys, missionRow, openMissionList, screenshot, todayInParis } from "./helpers";

test.use({ locale: "fr-FR" });

test("the owner creates a chantier, starts it, finishes it, reopens it and cancels it", async ({ page, service }) => {
  await page.goto("/");
  await signIn(page, service, DEMO_OWNER);
  await expectView(page, "accueil");
  await openMissionList(page);
  await expect(page.getByRole("heading", { level: 1, name: "Mes chantiers" })).toBeFocused();
  await expect(page.getByRole("tab", { name: "En cours" })).toHaveAttribute("aria-selected", "true");
  await expect(missionRow(page, "Parquet du séjour")).toContainText("Karim, Inès · 5 envois");
  await screenshot(page, "missions-list");

  await page.getByRole("button", { name: "Nouveau chantier" }).click();
  await expectView(page, "mission-form");
  await expect(page.getByRole("heading", { level: 1, name: "Nouveau chantier" })).toBeVisible();
  await page.getByLabel("Titre").fill("Pose d'une bibliothèque");
  // Choosing the client fills the place, the contact and the phone.
  await page.getByLabel("Client (facultatif)").selectOption({ label: "Zoé Perrin" });
  await expect(page.getByLabel("Lieu")).toHaveValue("6 rue Paul-Pic, 69500 Bron");
  await expect(page.getByLabel("Contact sur place")).toHaveValue("Zoé Perrin");
  await expect(page.getByLabel("Téléphone")).toHaveValue("07 66 14 09 27");
  await expect(page.getByLabel("Heure (facultative)")).toHaveCount(0);
  await page.getByLabel("Date prévue (facultative)").fill(todayInParis(3));
  await expect(page.getByLabel("Durée")).toHaveCount(0);
  await expect(page.getByLabel("Dernier jour (si plusieurs jours)")).toBeVisible();
  await page.getByLabel("Heure (facultative)").selectOption({ label: "9 h 30" });
  await expect(page.getByLabel("Dernier jour (si plusieurs jours)")).toHaveCount(0);
  await page.getByLabel("Durée").selectOption({ label: "3 h" });
  await page.getByLabel("Étape 1", { exact: true }).fill("Monter les montants");
  await page.getByRole("button", { name: "Ajouter une étape" }).click();
  await page.getByLabel("Étape 2", { exact: true }).fill("Poser les tablettes");
  await page.getByRole("checkbox", { name: "Karim" }).check();
  await expect(page.getByRole("checkbox", { name: "Inès" })).not.toBeChecked();
  await screenshot(page, "mission-form");
  // "Enregistrer" submits with Enter.
  await page.getByLabel("Étape 2", { exact: true }).press("Enter");

  await expectView(page, "mission");
  await expect(page.getByText("Enregistré.")).toBeVisible();
  await expect(page.getByRole("heading", { level: 1, name: "Pose d'une bibliothèque" })).toBeVisible();
  const panel = page.getByRole("complementary", { name: "Pose d'une bibliothèque" });
  await expect(panel).toContainText("À faire");
  await expect(panel).toContainText("Zoé Perrin");
  await expect(panel).toContainText("6 rue Paul-Pic, 69500 Bron");
  await expect(panel).toContainText("Zoé Perrin · 07 66 14 09 27");
  await expect(panel).toContainText(/Horaire.* · 9 h 30 \(3 h\)/);
  await expect(panel).toContainText("Karim");
  await expect(panel.getByRole("listitem")).toHaveText(["Monter les montants", "Poser les tablettes"]);
  await expect(page.getByRole("heading", { name: "Remontées" })).toBeVisible();
  await expect(page.getByText("Aucun envoi")).toBeVisible();
  await expect(page.getByRole("button", { name: "Photo" })).toHaveCount(0); // the desktop saves files
  await screenshot(page, "mission");

  await page.getByRole("button", { name: "Marquer commencé" }).click();
  await expect(panel).toContainText("Commencé");
  await page.getByRole("button", { name: "Marquer terminé" }).click();
  await expect(panel).toContainText("Terminé");
  await expect(page.getByRole("button", { name: "Rouvrir" })).toBeVisible();
  await expect(page.getByRole("button", { name: "Modifier" })).toHaveCount(0);

  await page.getByRole("button", { name: "Retour à mes chantiers" }).click();
  await expectView(page, "missions");
  await page.getByRole("tab", { name: "En cours" }).press("ArrowRight");
  await expect(page.getByRole("tab", { name: "Terminés" })).toHaveAttribute("aria-selected", "true");
  await expect(page.getByRole("tab", { name: "Terminés" })).toBeFocused();
  const done = missionRow(page, "Pose d'une bibliothèque");
  await expect(done).toContainText("Terminé");
  await expect(done).toContainText(`Zoé Perrin · Prévu le ${todayInParis(3).split("-").reverse().join("/")}`);
  await expect(missionRow(page, "Dépose d'un placard")).toContainText("Annulé");
  await screenshot(page, "missions-closed");
  // The demo's finished chantier from a quote accepted and not invoiced yet offers the invoice first.
  await missionRow(page, "Pose de plinthes chêne").click();
  await expectView(page, "mission");
  await expect(page.getByRole("complementary", { name: "Pose de plinthes chêne" })).toContainText("D-");
  await expect(page.locator(".mission-screen .button--primary")).toHaveText("Préparer la facture");
  await expect(page.getByRole("button", { name: "Rouvrir" })).toBeVisible();
  await screenshot(page, "mission-to-invoice");
  await page.getByRole("button", { name: "Retour à mes chantiers" }).click();
  await expectView(page, "missions");
  await page.getByRole("tab", { name: "Terminés" }).click();
  await done.click();

  await page.getByRole("button", { name: "Rouvrir" }).click();
  await expect(panel).toContainText("Commencé");
  await page.getByRole("button", { name: "Annuler ce chantier" }).click();
  const question = page.getByRole("alertdialog", { name: "Annuler ce chantier" });
  await expect(question).toContainText("Les salariés ne pourront plus rien y envoyer. Vous pourrez le rouvrir.");
  await expect(question.getByRole("button", { name: "Oui, annuler" })).toBeFocused();
  await question.getByRole("button", { name: "Non, garder" }).click();
  await expect(question).toHaveCount(0);
  await expect(panel).toContainText("Commencé");

  // A failed change keeps the question open with the mission table's sentence.
  await page.getByRole("button", { name: "Annuler ce chantier" }).click();
  await service.request("POST", "/dev/fail", { operation: "missionStatus", status: 409, code: "TRANSITION_INTERDITE" });
  await question.getByRole("button", { name: "Oui, annuler" }).click();
  await expect(page.getByRole("alert")).toHaveText(
    "Ce changement n'est plus possible : la fiche a changé entre-temps.",
  );
  await expect(question).toBeVisible();
  await question.getByRole("button", { name: "Oui, annuler" }).click();
  await expect(question).toHaveCount(0);
  await expect(panel).toContainText("Annulé");
  await expect(page.getByRole("button", { name: "Rouvrir" })).toBeVisible();
});

test("offline, the owner's list and a prefetched chantier come from the cache and are read again online", async ({
  page,
  context,
  service,
}) => {
  await page.goto("/");
  await signIn(page, service, DEMO_OWNER);
  await expectView(page, "accueil");
  // The mission screens' code is fetched once online (the shell serves it from its own assets).
  await openMissionList(page);
  await page
    .getByRole("navigation", { name: "Navigation principale" })
    .getByRole("button", { name: "Accueil" })
    .click();
  await expectView(page, "accueil");
  // The home's load prefetches the chantiers in progress and their details (the demo has six open).
  await expect.poll(async () => (await cachedKeys(page)).filter((key) => key.startsWith("mission:")).length).toBe(6);
  expect(await cachedKeys(page)).toContain("missions:OPEN");
  await setDeviceOffline(context, page, true);
  await openMissionList(page);
  await expect(page.getByText(/^Hors connexion — dernières infos du \d\d:\d\d$/)).toBeVisible();
  await expect(missionRow(page, "Pose de la cuisine")).toBeVisible();
  await missionRow(page, "Parquet du séjour").click();
  await expectView(page, "mission");
  await expect(
    page.getByText(/^Hors connexion — dernières infos du \d\d:\d\d Il faut du réseau pour voir les envois\.$/),
  ).toBeVisible();
  await expect(page.getByRole("complementary", { name: "Parquet du séjour" })).toContainText("Karim, Inès");
  await screenshot(page, "mission-offline");

  await setDeviceOffline(context, page, false);
  await expect(page.getByText(/Il faut du réseau pour voir les envois/)).toHaveCount(0);
  await expect(page.getByRole("complementary", { name: "Parquet du séjour" })).toContainText("Commencé");
});
