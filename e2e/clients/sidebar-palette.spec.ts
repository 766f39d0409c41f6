// The desktop layout of an owner: the sidebar, its entries and current page,
// the command palette by its shortcut, filtering, choosing an entry, and the
// narrow window that gives back the full pages.
import { expect, test } from "../session/demo-fixtures";
import { DEMO_OWNER, expectView, signIn } from "../session/helpers";
import { screenshot } from "./screens";

test("the sidebar lists the entries and marks the current one; the palette goes anywhere", async ({
  page,
  service,
}) => {
  await page.goto("/");
  await signIn(page, service, DEMO_OWNER);
  await expectView(page, "accueil");
  await expect(page.locator(".frame")).toHaveAttribute("data-layout", "shell");

  const sidebar = page.getByRole("complementary").filter({ has: page.getByRole("navigation") });
  await expect(sidebar.getByText("Menuiserie Démo")).toHaveAttribute("title", "Menuiserie Démo");
  const search = sidebar.getByRole("button", { name: "Aller à un écran ou chercher (Ctrl K)" });
  await expect(search).toContainText("Rechercher…");
  const navigation = page.getByRole("navigation", { name: "Navigation principale" });
  await expect(navigation.getByRole("heading")).toHaveText(["Quotidien", "Commercial", "Gestion et pièces"]);
  // The demo company is no micro-enterprise and has no e-invoicing; the browser can save files.
  await expect(navigation.getByRole("button")).toHaveText([
    "Accueil",
    "Demandes",
    "Mon planning",
    "Mes chantiers",
    "Mes devis",
    "Mes factures",
    "Mes clients",
    "Mon catalogue",
    "Analyse d'activité",
    "Mes frais",
    "Factures reçues",
    "Ma banque",
    "Dossiers administratifs",
    "Signer un document",
    "Pour mon comptable",
  ]);
  await expect(sidebar.getByRole("list", { name: "Compte" }).getByRole("button")).toHaveText([
    "Mon équipe",
    "Faire un retour",
    "Réglages",
    "Me déconnecter",
  ]);
  await expect(navigation.getByRole("button", { name: "Accueil" })).toHaveAttribute("aria-current", "page");
  await screenshot(page, "sidebar-home");

  // Ctrl+K anywhere opens the palette; "dev" keeps the creations first.
  await page.getByRole("heading", { name: "Bonjour Camille" }).click();
  await page.keyboard.press("Control+k");
  const palette = page.getByRole("dialog", { name: "Rechercher ou aller à" });
  const field = palette.getByRole("combobox", { name: "Rechercher ou aller à" });
  await expect(field).toBeFocused();
  await expect(field).toHaveAttribute("placeholder", "Un écran, un client, un numéro, un montant…");
  await field.fill("dev");
  await expect(palette.getByRole("option")).toHaveText(["Nouveau devis", "Dicter un devis", "Mes devis"]);
  await expect(palette.getByRole("option", { name: "Nouveau devis" })).toHaveAttribute("aria-selected", "true");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("ArrowDown");
  await expect(palette.getByRole("option", { name: "Mes devis" })).toHaveAttribute("aria-selected", "true");
  await page.keyboard.press("Tab");
  await expect(field).toBeFocused();

  // "equipe" finds "Mon équipe"; Enter opens it and the sidebar marks it.
  await field.fill("equipe");
  await expect(palette.getByRole("option")).toHaveText(["Mon équipe"]);
  await page.keyboard.press("Enter");
  await expect(palette).toHaveCount(0);
  await expectView(page, "equipe");
  await expect(sidebar.getByRole("button", { name: "Mon équipe" })).toHaveAttribute("aria-current", "page");
  await expect(navigation.getByRole("button", { name: "Accueil" })).not.toHaveAttribute("aria-current", "page");
  // No secondary button that only leads home.
  await expect(page.getByRole("button", { name: "Retour", exact: true })).toHaveCount(0);

  // The sidebar's button opens it too; Escape closes it and the focus comes back.
  await search.click();
  await expect(field).toBeFocused();
  await page.keyboard.press("Escape");
  await expect(palette).toHaveCount(0);
  await expect(search).toBeFocused();
  // A press on the backdrop closes it.
  await page.keyboard.press("Meta+K");
  await expect(palette).toBeVisible();
  await page.mouse.click(1200, 700);
  await expect(palette).toHaveCount(0);
  // Not with Alt, and never over the feedback dialog.
  await page.keyboard.press("Control+Alt+k");
  await expect(palette).toHaveCount(0);
  await sidebar.getByRole("button", { name: "Faire un retour" }).click();
  await expect(page.getByRole("dialog", { name: "Faire un retour" })).toBeVisible();
  await page.keyboard.press("Control+k");
  await expect(palette).toHaveCount(0);
  await page.keyboard.press("Escape");

  // A narrowed window drops the sidebar and closes the palette; the views' own "Retour" come back.
  await page.keyboard.press("Control+k");
  await expect(palette).toBeVisible();
  await page.setViewportSize({ width: 900, height: 800 });
  await expect(palette).toHaveCount(0);
  await expect(navigation).toHaveCount(0);
  await expect(page.locator(".frame")).toHaveAttribute("data-layout", "column");
  await expect(page.getByRole("button", { name: "Retour", exact: true })).toBeVisible();
  await page.keyboard.press("Control+k");
  await expect(palette).toHaveCount(0);
  await page.setViewportSize({ width: 1280, height: 800 });
  await expect(navigation).toBeVisible();
});

test("choosing an entry opens its screen", async ({ page, service }) => {
  await page.goto("/");
  await signIn(page, service, DEMO_OWNER);
  await expectView(page, "accueil");
  const navigation = page.getByRole("navigation", { name: "Navigation principale" });
  for (const [label, name] of [
    ["Mes clients", "clients"],
    ["Ma banque", "banque-dispo"],
    ["Signer un document", "document-signer"],
    ["Pour mon comptable", "comptable"],
    ["Accueil", "accueil"],
  ] as const) {
    await navigation.getByRole("button", { name: label }).click();
    await expectView(page, name);
  }
  // The palette's creations open their screens too.
  await page.keyboard.press("Control+k");
  await page.getByRole("combobox", { name: "Rechercher ou aller à" }).fill("nouveau chan");
  await page.getByRole("option", { name: "Nouveau chantier" }).click();
  await expectView(page, "mission-form");
  await expect(page.getByRole("heading", { name: "Nouveau chantier" })).toBeVisible();
});
