import { expect, test } from "../session/demo-fixtures";
import { DEMO_OWNER, expectView, signIn } from "../session/helpers";

// Domain screens come in their own chunks, fetched when a view of theirs is
// first shown. A chunk that cannot be fetched gives a retry page, never a blank one.
test("a view whose chunk cannot be fetched shows the retry sentence, then the view once it can", async ({
  page,
  service,
}) => {
  const firstPage: string[] = [];
  page.on("request", (request) => {
    if (request.url().endsWith(".js")) firstPage.push(new URL(request.url()).pathname);
  });
  await page.goto("/");
  await expectView(page, "connexion");
  // The sign-in page needs none of the domains' code.
  expect(firstPage.filter((path) => /screens-/.test(path))).toEqual([]);

  await signIn(page, service, DEMO_OWNER);
  await expectView(page, "accueil");

  let cut = true;
  await page.route(/\/assets\/settings-screens-[^/]*\.js$/, (route) => (cut ? route.abort() : route.continue()));
  await page.getByRole("button", { name: "Réglages" }).click();
  await expectView(page, "reglages");
  await expect(page.getByRole("alert")).toHaveText("Une erreur est survenue. Réessayez.");

  cut = false;
  await page.getByRole("button", { name: "Réessayer" }).click();
  await expect(page.getByRole("heading", { name: "Réglages" })).toBeVisible();
  await expect(page.getByRole("alert")).toHaveCount(0);
});
