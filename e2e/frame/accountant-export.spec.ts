import { expect, test } from "../session/demo-fixtures";
import { DEMO_OWNER, expectView, signIn } from "../session/helpers";

/** The previous month in Paris, "AAAA-MM": what the month list selects first. */
function previousMonth(): string {
  const [year, month] = new Intl.DateTimeFormat("en-CA", {
    timeZone: "Europe/Paris",
    year: "numeric",
    month: "2-digit",
  })
    .format(new Date())
    .split("-")
    .map(Number) as [number, number];
  const index = year * 12 + month - 2;
  return `${Math.floor(index / 12)}-${String((index % 12) + 1).padStart(2, "0")}`;
}

// A narrow window: the column layout, where the view has its own way back home.
test.use({ viewport: { width: 900, height: 800 } });

test("the accountant export downloads a file named after the company and the month", async ({ page, service }) => {
  await page.goto("/");
  await signIn(page, service, DEMO_OWNER);
  await expectView(page, "accueil");
  await page.getByRole("button", { name: "Pour mon comptable" }).click();
  await expect(page.getByRole("heading", { name: "Pour mon comptable" })).toBeVisible();
  await expect(page.getByLabel("Mois", { exact: true })).toHaveValue(previousMonth());

  const download = page.waitForEvent("download");
  await page.getByRole("button", { name: "Télécharger" }).click();
  const file = await download;
  expect(file.suggestedFilename()).toBe(`Ardoxa - Menuiserie Démo - ${previousMonth()}.zip`);
  await expect(page.getByRole("status")).toHaveText("Fichier téléchargé.");

  await service.request("POST", "/dev/fail", {
    operation: "exportAccountant",
    status: 429,
    code: "EN_COURS",
    times: 1,
  });
  await page.getByRole("radio", { name: "Toute l'année" }).check();
  await page.getByRole("button", { name: "Télécharger" }).click();
  await expect(page.getByRole("status")).toHaveText("Un export est déjà en cours.");

  await page.getByRole("button", { name: "Retour à l'accueil" }).click();
  await expectView(page, "accueil");
});
