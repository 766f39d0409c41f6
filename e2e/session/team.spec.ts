import { expect, test } from "./demo-fixtures";
import { DEMO_OWNER, expectView, signIn } from "./helpers";

test("an owner adds a field user, who pairs on a second device and lands on the field view", async ({
  page,
  service,
  newDevice,
}) => {
  await page.goto("/");
  await signIn(page, service, DEMO_OWNER);
  await page.getByRole("button", { name: "Mon équipe" }).click();
  await expect(page.getByRole("heading", { name: "Mon équipe" })).toBeVisible();
  // The demo company's field user has never paired.
  await expect(page.getByRole("listitem").filter({ hasText: "Karim" })).toContainText("· en attente du code");

  await page.getByRole("button", { name: "Ajouter un salarié" }).click();
  await page.getByLabel("Prénom du salarié").fill("Léa");
  await page.getByRole("button", { name: "Ajouter" }).click();
  const panel = page.locator(".code-panel");
  await expect(panel).toContainText("Donnez ce code à Léa. Il marche une seule fois, pendant 24 heures.");
  const code = (await panel.locator("code").textContent())?.trim() ?? "";
  expect(code.length).toBeGreaterThan(0);
  await expect(page.getByLabel("Prénom du salarié")).toHaveCount(0);
  await expect(page.getByRole("listitem").filter({ hasText: "Léa" })).toContainText("· en attente du code");

  const phone = await newDevice();
  await phone.goto("/");
  await phone.getByRole("button", { name: "Je suis salarié : j'ai un code d'accès" }).click();
  await expect(phone.getByText("Votre responsable vous a donné un code de 8 caractères.")).toBeVisible();
  await phone.getByLabel("Code d'accès").fill("MAUVAIS1");
  await phone.getByRole("button", { name: "Me connecter" }).click();
  await expect(phone.getByRole("alert")).toHaveText(
    "Ce code d'accès n'est pas bon ou a expiré. Demandez-en un nouveau à votre responsable.",
  );
  await phone.getByLabel("Code d'accès").fill(code);
  await phone.getByRole("button", { name: "Me connecter" }).click();
  await expectView(phone, "terrain");
  await expect(phone.getByRole("heading", { name: "Mes chantiers" })).toBeVisible();
  // A field user never gets the sidebar, even on a wide window.
  await expect(phone.locator(".frame")).toHaveAttribute("data-layout", "column");
  await expect(phone.getByRole("navigation", { name: "Navigation principale" })).toHaveCount(0);

  // Back on the owner's device: the code panel goes, the member is connected, and their access can be cut.
  await page.getByRole("button", { name: "C'est noté" }).click();
  await expect(panel).toHaveCount(0);
  // In the sidebar layout the sidebar's "Accueil" leads home (the view's own way back is hidden).
  await page
    .getByRole("navigation", { name: "Navigation principale" })
    .getByRole("button", { name: "Accueil" })
    .click();
  await expectView(page, "accueil");
  await page.getByRole("button", { name: "Mon équipe" }).click();
  const lea = page.getByRole("listitem").filter({ hasText: "Léa" });
  await expect(lea).toContainText("· connecté");
  await lea.getByRole("button", { name: "Couper l'accès" }).click();
  await expect(lea).toContainText("Léa ne pourra plus se connecter. Confirmer ?");
  await lea.getByRole("button", { name: "Oui, couper l'accès" }).click();
  await expect(lea).toContainText("· accès coupé");
  await expect(lea.getByRole("button", { name: "Nouveau code" })).toHaveCount(0);
});

test("a member cut off from another window: the team view says so and shows the list as it is", async ({
  page,
  service,
  context,
}) => {
  await page.goto("/");
  await signIn(page, service, DEMO_OWNER);
  await page.getByRole("button", { name: "Mon équipe" }).click();
  const karim = page.getByRole("listitem").filter({ hasText: "Karim" });
  await expect(karim).toContainText("· en attente du code");

  // A second window of the same owner cuts Karim's access.
  const other = await context.newPage();
  await other.goto("/");
  await expectView(other, "accueil");
  await other.getByRole("button", { name: "Mon équipe" }).click();
  const there = other.getByRole("listitem").filter({ hasText: "Karim" });
  await there.getByRole("button", { name: "Couper l'accès" }).click();
  await there.getByRole("button", { name: "Oui, couper l'accès" }).click();
  await expect(there).toContainText("· accès coupé");
  await expect(there).toBeFocused();

  // The first window still offers a new code: the service refuses it.
  await karim.getByRole("button", { name: "Nouveau code" }).click();
  await expect(page.getByRole("alert")).toHaveText("L'accès de ce salarié est déjà coupé.");
  await expect(karim).toContainText("· accès coupé");
  await expect(karim.getByRole("button", { name: "Nouveau code" })).toHaveCount(0);
  await page.screenshot({ path: "test-results/screens/first-screens/team-access-already-cut.png", fullPage: true });
});
