// Taking over the services described during onboarding, on a fresh company
// whose catalogue holds, withdrawn, one of them: the two others are created.
import { expect, test } from "../fixtures";
import { expectView, latestCode, signIn } from "../session/helpers";

const OWNER = "atelier@menuiserie-neuve.fr";

test("a fresh company takes over its described services, one of which it already has", async ({ page, service }) => {
  const call = async (method: string, path: string, body: unknown, token?: string) => {
    const answer = await service.request(method, path, body, token);
    expect(answer.status, `${method} ${path}`).toBeLessThan(300);
    return answer.status === 204 ? {} : ((await answer.json()) as Record<string, unknown>);
  };
  await call("POST", "/auth/signup", { organizationName: "Menuiserie Neuve", displayName: "Lou", email: OWNER });
  const { token } = (await call("POST", "/auth/login/verify", {
    email: OWNER,
    code: await latestCode(service, OWNER),
  })) as { token: string };
  await call(
    "PUT",
    "/company/identity",
    {
      siret: null,
      legalName: "Menuiserie Neuve",
      addressLine1: "3 rue des Tilleuls",
      addressLine2: null,
      postalCode: "69003",
      city: "Lyon",
      legalFormCode: "1000",
      nafCode: null,
      nafNomenclature: null,
      source: "MANUAL",
    },
    token,
  );
  await call("PUT", "/company/trade-pack", { tradePack: "CHANTIER" }, token);
  await call("POST", "/onboarding/taxes/later", {}, token);
  await call("PUT", "/company/accountant", { hasAccountant: false }, token);
  await call(
    "PUT",
    "/company/memory",
    {
      offers: [
        { label: "Pose de parquet", usualPriceCents: 4500 },
        { label: "Fabrication d'escalier", usualPriceCents: 320000 },
        { label: "Conseil en aménagement", usualPriceCents: null },
        { label: "  pose de PARQUET", usualPriceCents: 9900 },
      ],
      workDays: [],
      workHours: null,
      clientAddress: null,
      tone: null,
    },
    token,
  );
  await call("POST", "/onboarding/signature/later", {}, token);
  const existing = (await call(
    "POST",
    "/catalog",
    {
      kind: "PRESTATION",
      label: "Pose de parquet",
      reference: null,
      unit: "M2",
      unitPriceCents: 3800,
      purchasePriceCents: null,
      vatCategory: "NORMAL",
    },
    token,
  )) as { id: string };
  await call("POST", `/catalog/${existing.id}/archive`, {}, token);

  await page.goto("/");
  await signIn(page, service, OWNER);
  await expectView(page, "accueil");
  await page.getByRole("button", { name: "Mon catalogue" }).click();
  await expect(
    page.getByText("Votre catalogue est vide. Ajoutez ce que vous vendez : articles en stock et prestations."),
  ).toBeVisible();
  await page.getByRole("button", { name: "Reprendre mes 3 prestations" }).click();
  await expectView(page, "reprendre");
  await expect(page.getByRole("heading", { name: "Reprendre mes prestations" })).toBeFocused();
  const offers = page.getByRole("checkbox");
  await expect(offers).toHaveCount(3);
  await expect(page.getByLabel("Pose de parquet — 45,00 €")).toBeChecked();
  await expect(page.getByLabel("Fabrication d'escalier — 3 200,00 €")).toBeChecked();
  const unpriced = page.getByLabel("Conseil en aménagement — sans prix (0 €, à compléter ensuite)");
  await expect(unpriced).not.toBeChecked();
  await page.screenshot({ path: "test-results/catalogue/take-over.png", fullPage: true });
  await page.getByRole("button", { name: "Enregistrer" }).click();
  await expect(page.locator(".scheduled-bar__toast")).toHaveText("Prestations ajoutées.");
  await expectView(page, "catalogue");
  await expect(page.locator(".catalogue-row")).toHaveText([
    /^Fabrication d'escalier3 200,00 € HTPrestation · forfait$/,
  ]);

  await page.getByRole("button", { name: "Voir les articles retirés" }).click();
  await expect(page.locator(".catalogue-row")).toHaveText([/^Pose de parquet38,00 € HTPrestation · m²$/]);
});
