// Finding a client from the palette typed without accents, all the results
// on the search screen, and the hint for a text too short to search.
import { expect, test } from "../session/demo-fixtures";
import { DEMO_OWNER, expectView, signIn } from "../session/helpers";
import { screenshot } from "./screens";

test("the palette finds a client typed without accents and opens its page; all results open the search", async ({
  page,
  service,
}) => {
  const searches: string[] = [];
  page.on("request", (request) => {
    const url = new URL(request.url());
    if (url.pathname === "/search") searches.push(url.searchParams.get("q") ?? "");
  });
  await page.goto("/");
  await signIn(page, service, DEMO_OWNER);
  await expectView(page, "accueil");

  await page.keyboard.press("Control+k");
  const palette = page.getByRole("dialog", { name: "Rechercher ou aller à" });
  const field = palette.getByRole("combobox", { name: "Rechercher ou aller à" });
  // One letter: nothing is asked, and no screen matches it either.
  await field.fill("x");
  await expect(palette.getByRole("status")).toHaveText("Tapez au moins 2 lettres, ou un chiffre.");
  await field.pressSequentially("helene bera", { delay: 20 });
  await field.fill("helene bera");
  const clients = palette.getByRole("group", { name: "Clients" });
  await expect(clients.getByRole("option", { name: "Hélène Bérard Lyon" })).toBeVisible();
  await expect(palette.getByRole("option", { name: "Voir tous les résultats" })).toBeVisible();
  await expect(clients.getByRole("option").first()).toHaveAttribute("aria-selected", "true");
  await screenshot(page, "palette-results");
  // Typing quickly asked only for the last text.
  expect(searches).toEqual(["helene bera"]);
  await page.keyboard.press("Enter");
  await expect(palette).toHaveCount(0);
  await expectView(page, "client");
  await expect(page.getByRole("heading", { name: "Hélène Bérard", level: 1 })).toBeVisible();

  // "Voir tous les résultats" opens "Chercher" with the text.
  await page.keyboard.press("Control+k");
  await field.fill("BÉRARD");
  await palette.getByRole("option", { name: "Voir tous les résultats" }).click();
  await expectView(page, "recherche");
  await expect(page.getByRole("heading", { name: "Chercher", level: 1 })).toBeVisible();
  const searchField = page.getByLabel("Chercher", { exact: true });
  await expect(searchField).toHaveValue("BÉRARD");
  await expect(searchField).toBeFocused();
  await expect(searchField).toHaveAttribute("placeholder", "Client, numéro ou montant");
  const found = page.getByRole("region", { name: "Clients" });
  await expect(found.getByRole("button")).toHaveText(["Hélène BérardLyon"]);
  await screenshot(page, "search-screen");

  // One letter shows the hint and asks nothing; nothing found says so.
  const asked = searches.length;
  await searchField.fill("b");
  await expect(page.getByText("Tapez au moins 2 lettres, ou un chiffre.")).toBeVisible();
  await expect(found).toHaveCount(0);
  await searchField.fill("zorglub");
  await expect(page.getByText("Rien trouvé pour « zorglub ».")).toBeVisible();
  expect(searches.slice(asked)).toEqual(["zorglub"]);

  // An archived client is found and marked; it opens its page.
  await searchField.fill("croix rousse");
  await page.getByRole("button", { name: "Gîte de la Croix-Rousse Lyon · archivé" }).click();
  await expectView(page, "client");
  await expect(page.getByText("Client archivé", { exact: true })).toBeVisible();
});

test("from the home, the search field opens the search with the typed text", async ({ page, service }) => {
  // A narrow window: without the sidebar, the home has its own search field.
  await page.setViewportSize({ width: 900, height: 800 });
  await page.goto("/");
  await signIn(page, service, DEMO_OWNER);
  await expectView(page, "accueil");
  await page.getByLabel("Chercher", { exact: true }).fill("lefevre");
  await page.keyboard.press("Enter");
  await expectView(page, "recherche");
  await expect(page.getByRole("region", { name: "Clients" }).getByRole("button")).toHaveText([
    "Boulangerie LefèvreLyon",
  ]);
});
