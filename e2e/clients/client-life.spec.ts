// A client's life on the desktop: created from the palette with a SIREN typed
// in three groups, changed to a private client, archived through the box,
// found among the archived clients, brought back, then anonymised.
import type { Page } from "@playwright/test";
import { expect, test } from "../session/demo-fixtures";
import { DEMO_OWNER, expectView, signIn } from "../session/helpers";
import { screenshot } from "./screens";

/** The client as the service keeps it, read with the page's own session. */
async function storedClient(page: Page, name: string, archived = false) {
  return page.evaluate(
    async ({ name, archived }) => {
      const token = localStorage.getItem("ardoxa.session");
      const answer = await fetch(`http://127.0.0.1:3000/clients${archived ? "?archived=1" : ""}`, {
        headers: { authorization: `Bearer ${token}` },
      });
      const { clients } = (await answer.json()) as { clients: { name: string; [k: string]: unknown }[] };
      return clients.find((c) => c.name === name) ?? null;
    },
    { name, archived },
  );
}

function parisToday(): string {
  return new Intl.DateTimeFormat("fr-FR", { timeZone: "Europe/Paris" }).format(new Date());
}

test("a client is created, changed, archived, brought back and anonymised", async ({ page, service }) => {
  await page.goto("/");
  await signIn(page, service, DEMO_OWNER);
  await expectView(page, "accueil");

  // "Nouveau client" from the palette.
  await page.keyboard.press("Control+k");
  await page.getByRole("combobox", { name: "Rechercher ou aller à" }).fill("nouveau cl");
  await expect(page.getByRole("option")).toHaveText(["Nouveau client"]);
  await page.keyboard.press("Enter");
  await expectView(page, "client-nouveau");
  await expect(page.getByRole("heading", { name: "Nouveau client", level: 1 })).toBeVisible();
  await expect(page.getByLabel("Nom", { exact: true })).toBeFocused();
  await expect(page.getByLabel("Pays")).toHaveValue("FR");

  // Nothing is sent without a name.
  await page.getByRole("button", { name: "Ajouter ce client" }).click();
  await expect(page.getByRole("alert")).toHaveText("Donnez le nom du client.");
  await expect(page.getByLabel("Nom", { exact: true })).toBeFocused();

  await page.getByLabel("Nom", { exact: true }).fill("Menuiseries Vidal");
  await expect(page.getByLabel(/^SIREN/)).toHaveCount(0);
  await page.getByLabel("Particulier ou professionnel").selectOption({ label: "Professionnel" });
  const siren = page.getByLabel("SIREN (facultatif, obligatoire sur les factures à partir du 01/09/2027)");
  await siren.fill("732 829 321");
  await page.getByLabel("Email (facultatif)").fill("Contact@Vidal-Menuiseries.fr");
  await page.getByLabel("Téléphone (facultatif)").fill("04 78 00 11 22");
  await page.getByLabel("Adresse (facultatif)").fill("7 quai Saint-Vincent");
  await page.getByLabel("Code postal").fill("69001");
  await page.getByLabel("Ville").fill("Lyon");
  await page.getByRole("button", { name: "Ajouter ce client" }).click();
  await expect(page.getByRole("alert")).toHaveText("Ce numéro SIREN n'est pas valable : il compte 9 chiffres.");
  await siren.fill("732 829 320");
  await screenshot(page, "client-form");
  await page.getByRole("button", { name: "Ajouter ce client" }).click();

  await expectView(page, "client");
  await expect(page.getByText("Fiche enregistrée.")).toBeVisible();
  await expect(page.getByRole("heading", { name: "Menuiseries Vidal", level: 1 })).toBeVisible();
  await expect(
    page.getByText("contact@vidal-menuiseries.fr · 04 78 00 11 22 · 7 quai Saint-Vincent, 69001 Lyon"),
  ).toBeVisible();
  await expect(page.getByText("Rien pour ce client pour l'instant.")).toBeVisible();
  await expect(page.getByText(/^Facturé en \d{4}$/)).toBeVisible();
  await expect(page.getByText("rien en attente")).toBeVisible();
  await expect(page.getByRole("button", { name: "Nouveau devis" })).toBeVisible();
  const navigation = page.getByRole("navigation", { name: "Navigation principale" });
  await expect(navigation.getByRole("button", { name: "Mes clients" })).toHaveAttribute("aria-current", "page");
  await screenshot(page, "client-page");
  expect(await storedClient(page, "Menuiseries Vidal")).toMatchObject({ kind: "PROFESSIONNEL", siren: "732829320" });

  // "Modifier" to "Particulier": the SIREN goes.
  await page.getByRole("button", { name: "Modifier" }).click();
  await expectView(page, "client-fiche");
  await expect(page.getByRole("heading", { name: "Menuiseries Vidal", level: 1 })).toBeVisible();
  await expect(page.getByRole("heading", { name: "Fiche du client" })).toBeVisible();
  await expect(siren).toHaveValue("732829320");
  await page.getByLabel("Particulier ou professionnel").selectOption({ label: "Particulier" });
  await expect(siren).toHaveCount(0);
  await page.getByRole("button", { name: "Enregistrer la fiche" }).click();
  await expectView(page, "client");
  await expect(page.getByText("Fiche enregistrée.")).toBeVisible();
  expect(await storedClient(page, "Menuiseries Vidal")).toMatchObject({ kind: "PARTICULIER", siren: null });

  // Archived through the box.
  await page.getByRole("button", { name: "Archiver ce client" }).click();
  const archiveBox = page.getByRole("region", { name: "Archiver ce client ?" });
  await expect(archiveBox).toContainText(
    "Menuiseries Vidal ne vous sera plus proposé pour les nouveaux devis, factures, dossiers et chantiers. Tout ce qui existe est gardé, et vous pourrez ressortir ce client à tout moment.",
  );
  await archiveBox.getByRole("button", { name: "Garder" }).click();
  await expect(archiveBox).toHaveCount(0);
  await page.getByRole("button", { name: "Archiver ce client" }).click();
  await archiveBox.getByRole("button", { name: "Archiver" }).click();
  await expect(page.getByText("Client archivé.")).toBeVisible();
  await expect(page.getByText("Client archivé", { exact: true })).toBeVisible();
  await expect(page.getByRole("button", { name: "Nouveau devis" })).toHaveCount(0);

  // Among the archived clients, then brought back.
  await navigation.getByRole("button", { name: "Mes clients" }).click();
  await expectView(page, "clients");
  await expect(page.getByRole("heading", { name: "Mes clients", level: 1 })).toBeVisible();
  await expect(page.getByRole("button", { name: /^Menuiseries Vidal/ })).toHaveCount(0);
  // The most recent activity first; a client without any (the demo's chantiers, quotes and
  // invoices give one to nearly all) comes last.
  const names = await page.locator(".client-row__name").allTextContents();
  expect(names.at(-1)).toBe("Chloé Dubois");
  await expect(page.getByRole("button", { name: /^Hélène Bérard/ })).toContainText("Rien en cours");
  await screenshot(page, "clients-list");
  await page.getByRole("button", { name: "Clients archivés" }).click();
  await expect(page.getByRole("heading", { name: "Clients archivés", level: 1 })).toBeVisible();
  await expect(page.getByRole("button", { name: "Nouveau client" })).toHaveCount(0);
  await page.getByRole("button", { name: /^Menuiseries Vidal/ }).click();
  await expectView(page, "client");
  await page.getByRole("button", { name: "Ressortir ce client" }).click();
  await expect(page.getByText("Client ressorti.")).toBeVisible();
  await expect(page.getByRole("button", { name: "Nouveau devis" })).toBeVisible();

  // Anonymised: final, with its date.
  await page.getByRole("button", { name: "Anonymiser ce client" }).click();
  const anonymizeBox = page.getByRole("region", { name: "Anonymiser ce client ?" });
  await expect(anonymizeBox).toContainText(
    "Son nom, ses coordonnées et ses demandes seront effacés. Ses factures et devis signés restent tels quels. Ce geste est définitif.",
  );
  await expect(page.getByRole("button", { name: "Archiver ce client" })).toHaveCount(0);
  await anonymizeBox.getByRole("button", { name: "Anonymiser" }).click();
  await expect(page.getByText("Client anonymisé.")).toBeVisible();
  await expect(page.getByRole("heading", { name: "Client anonymisé", level: 1 })).toBeVisible();
  await expect(page.getByText(`Client anonymisé le ${parisToday()}`)).toBeVisible();
  await expect(page.getByRole("button", { name: "Ressortir ce client" })).toHaveCount(0);
  await expect(page.getByRole("button", { name: "Nouveau devis" })).toHaveCount(0);
  await expect(page.getByRole("button", { name: "Modifier" })).toHaveCount(0);
  await expect(page.getByRole("button", { name: "Anonymiser ce client" })).toHaveCount(0);
  await screenshot(page, "client-anonymised");
  expect(await storedClient(page, "Client anonymisé", true)).toMatchObject({
    email: null,
    phone: null,
    archived: true,
  });
});

test("a refused anonymising keeps the page usable", async ({ page, service }) => {
  await page.goto("/");
  await signIn(page, service, DEMO_OWNER);
  await expectView(page, "accueil");
  await page
    .getByRole("navigation", { name: "Navigation principale" })
    .getByRole("button", { name: "Mes clients" })
    .click();
  await page.getByRole("button", { name: /^Hélène Bérard/ }).click();
  await expect(page.getByRole("heading", { name: "Hélène Bérard", level: 1 })).toBeVisible();
  await service.request("POST", "/dev/fail", { operation: "anonymizeClient", status: 409, code: "MISSION_EN_COURS" });
  await page.getByRole("button", { name: "Anonymiser ce client" }).click();
  await page.getByRole("button", { name: "Anonymiser", exact: true }).click();
  await expect(page.getByRole("alert")).toHaveText("Terminez ou annulez d'abord ses chantiers en cours.");
  await expect(page.getByRole("region", { name: "Anonymiser ce client ?" })).toHaveCount(0);
  await expect(page.getByRole("button", { name: "Anonymiser ce client" })).toBeEnabled();

  await service.request("POST", "/dev/fail", { operation: "archiveClient", status: 0 });
  await page.getByRole("button", { name: "Archiver ce client" }).click();
  await page.getByRole("button", { name: "Archiver", exact: true }).click();
  await expect(page.getByRole("alert")).toHaveText("Impossible de joindre Ardoxa. Vérifiez votre connexion internet.");
  await expect(page.getByRole("region", { name: "Archiver ce client ?" })).toBeVisible();
  await expect(page.getByRole("button", { name: "Garder" })).toBeEnabled();
});
