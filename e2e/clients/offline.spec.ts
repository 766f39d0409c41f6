// Offline, the sidebar and the palette offer only what works without network.
import { expect, test } from "../session/demo-fixtures";
import { DEMO_OWNER, expectView, signIn } from "../session/helpers";
import { screenshot } from "./screens";

test("offline, the palette offers the new quote and the five offline screens, and says the search needs network", async ({
  page,
  context,
  service,
}) => {
  await page.goto("/");
  await signIn(page, service, DEMO_OWNER);
  await expectView(page, "accueil");
  await context.setOffline(true);
  // Where Chromium already took the machine for offline (only a loopback interface), it sends no event.
  await page.evaluate(() => window.dispatchEvent(new Event("offline")));

  const sidebar = page.getByRole("complementary").filter({ has: page.getByRole("navigation") });
  await expect(sidebar.getByText("Il faut du réseau pour les autres écrans.")).toBeVisible();
  const enabled = sidebar.getByRole("button", { disabled: false }).filter({ hasNotText: "Rechercher…" });
  await expect(enabled).toHaveText(["Accueil", "Mon planning", "Mes chantiers", "Mes devis", "Me déconnecter"]);
  await expect(sidebar.getByRole("button", { name: "Mes clients" })).toBeDisabled();

  await page.keyboard.press("Control+k");
  const palette = page.getByRole("dialog", { name: "Rechercher ou aller à" });
  await expect(palette.getByRole("option")).toHaveText([
    "Nouveau devis",
    "Accueil",
    "Mon planning",
    "Mes chantiers",
    "Mes devis",
    "Me déconnecter",
  ]);
  await palette.getByRole("combobox").fill("helene");
  await expect(palette.getByRole("status")).toHaveText("La recherche demande du réseau.");
  await expect(palette.getByRole("option")).toHaveCount(0);
  await screenshot(page, "palette-offline");
  await context.setOffline(false);
});
