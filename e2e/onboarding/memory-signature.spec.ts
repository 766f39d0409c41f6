// The memory filled from old invoices, and the signature read from a photo.
import { expect, test } from "../fixtures";
import {
  asOwner,
  darkPage,
  expectStep,
  invoicePdf,
  newOwner,
  onboardingState,
  screenshot,
  signaturePhoto,
  upToTheTaxes,
} from "./helpers";

async function upToTheMemory(page: import("@playwright/test").Page, service: import("../devservice").DevService) {
  await upToTheTaxes(page, service);
  await asOwner(page, service, "POST", "/onboarding/taxes/later", {});
  await asOwner(page, service, "PUT", "/company/accountant", { hasAccountant: false });
  await page.reload();
  await expectStep(page, "Étape 5 sur 6", "Votre façon de travailler");
}

test("three invoices at once: the first two read, the proposal merged into the form", async ({ page, service }) => {
  await newOwner(page, service, "nova@jardins.fr");
  await upToTheMemory(page, service);
  await page.getByLabel("Prestation ou produit").first().fill("Tonte de pelouse");
  await page.getByLabel("Prix habituel (€)").first().fill("30");

  const pdf = (name: string, lines: string[]) => ({ name, mimeType: "application/pdf", buffer: invoicePdf(lines) });
  // Hold the first reading to see the form locked meanwhile.
  await service.request("POST", "/dev/hold", { operation: "proposeMemory", times: 1 });
  await page
    .locator('input[type="file"][accept^="application/pdf"]')
    .setInputFiles([
      pdf("facture-mars.pdf", [
        "Facture F-2025-0012",
        "Merci de votre confiance, vous pouvez régler par virement.",
        "Taille de haie 40,00 €",
        "Tonte de pelouse 35,00 €",
        "Total TTC 75,00 €",
      ]),
      pdf("facture-avril.pdf", [
        "FACTURE F-2025-0019",
        "Pour votre jardin :",
        "taille de  haie 45,01 €",
        "Élagage 120 €",
      ]),
      pdf("facture-mai.pdf", ["Facture F-2025-0023", "Débroussaillage 80 €"]),
    ]);
  await expect(page.getByRole("status")).toHaveText("Lecture de vos factures…");
  await expect(page.getByRole("button", { name: "Terminer" })).toBeDisabled();
  await expect(page.getByLabel("Prestation ou produit").first()).toBeDisabled();
  await service.request("POST", "/dev/release", { operation: "proposeMemory" });

  await expect(page.getByText("Deux factures au maximum : seules les deux premières sont lues.")).toBeVisible();
  await expect(page.getByText("Proposé d'après vos factures. Vérifiez et corrigez avant de terminer.")).toBeVisible();
  const labels = page.getByLabel("Prestation ou produit");
  const prices = page.getByLabel("Prix habituel (€)");
  // The row typed is kept; the same service read at 40,00 € and 45,01 € comes once at 42,51 €.
  await expect(labels).toHaveCount(3);
  await expect(labels.nth(0)).toHaveValue("Tonte de pelouse");
  await expect(prices.nth(0)).toHaveValue("30");
  await expect(labels.nth(1)).toHaveValue("Taille de haie");
  await expect(prices.nth(1)).toHaveValue("42,51");
  await expect(labels.nth(2)).toHaveValue("Élagage");
  await expect(prices.nth(2)).toHaveValue("120");
  await expect(page.getByRole("radio", { name: "Je les vouvoie" })).toBeChecked();
  await screenshot(page, "5-memory-proposed");

  // Files that are not invoices, or not PDFs, are named.
  await page
    .locator('input[type="file"][accept^="application/pdf"]')
    .setInputFiles([
      pdf("menu.pdf", ["Menu du jour", "Plat 12 €"]),
      { name: "photo.pdf", mimeType: "application/pdf", buffer: Buffer.from("GIF89a") },
    ]);
  await expect(page.getByText("« menu.pdf » ne ressemble pas à une facture ou à un devis.")).toBeVisible();
  await expect(page.getByText("« photo.pdf » n'est pas un PDF.")).toBeVisible();

  await page.getByRole("button", { name: "Terminer" }).click();
  await expectStep(page, "Étape 6 sur 6", "Votre signature");
  const state = await onboardingState(page, service);
  expect(state.memory.offers).toEqual([
    { label: "Tonte de pelouse", usualPriceCents: 3000 },
    { label: "Taille de haie", usualPriceCents: 4251 },
    { label: "Élagage", usualPriceCents: 12000 },
  ]);
  expect(state.memory.clientAddress).toBe("VOUS");
});

test("a photo of dark ink on white is read; a dark page is refused", async ({ page, service }) => {
  await newOwner(page, service, "nova@photo.fr");
  await upToTheMemory(page, service);
  await page.getByRole("button", { name: "Plus tard" }).click();
  await expectStep(page, "Étape 6 sur 6", "Votre signature");

  const photo = page.locator('input[type="file"][accept="image/*"]');
  await photo.setInputFiles({ name: "page.png", mimeType: "image/png", buffer: darkPage() });
  await expect(page.getByRole("alert")).toHaveText(
    "Nous n'avons pas trouvé de signature sur cette photo. Essayez sur une feuille blanche, bien éclairée.",
  );
  await expect(page.getByRole("button", { name: "Enregistrer ma signature" })).toBeDisabled();

  await photo.setInputFiles({ name: "signature.png", mimeType: "image/png", buffer: signaturePhoto() });
  await expect(page.getByRole("img", { name: "Votre signature" })).toBeVisible();
  await screenshot(page, "6-signature-photo");
  await page.getByRole("button", { name: "Enregistrer ma signature" }).click();
  await expect(page.locator(".frame")).toHaveAttribute("data-view", "accueil");
  const state = await onboardingState(page, service);
  expect(state.signature.source).toBe("PHOTO");
  expect(state.completed).toBe(true);
});
