import { cleanup, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../../core/api";
import { renderInFrame, stubFrame } from "../../core/frame/frame-services.fixture";
import { takeGuard } from "../../core/frame/stale-guard";
import { view } from "../../core/frame/views";
import type { CatalogueItem, CatalogueItemInput } from "../../rules/records/catalogue-item";
import type { VatCategoryOptions } from "../../rules/taxes/vat-categories";
import { article, service, stockOf } from "./catalogue-item.fixture";
import { ItemSheetView } from "./ItemSheetView";

afterEach(cleanup);

const reduced = { category: "REDUIT", rateBp: 550, label: "Taux réduit" } as const;
const normal = { category: "NORMAL", rateBp: 2000, label: "Taux normal" } as const;
const options = (change: Partial<VatCategoryOptions> = {}): VatCategoryOptions => ({
  confirmed: true,
  chargesVat: true,
  options: [normal, reduced],
  ...change,
});

function renderSheet(item: CatalogueItem | undefined, client: Record<string, unknown>) {
  const full = {
    vatCategories: vi.fn(async () => options()),
    catalog: vi.fn(async () => (item ? [item] : [])),
    ...client,
  };
  const base = stubFrame(full);
  const frame = { ...base, guard: () => takeGuard(() => 0, base.navigate) };
  renderInFrame(<ItemSheetView params={item ? { item } : {}} />, frame);
  return { frame, client: full };
}

const vatChoice = () => screen.getByLabelText<HTMLSelectElement>("TVA");
/** Disabled itself or inside a disabled fieldset (which the test DOM does not apply by itself). */
const isDisabled = (label: string) => {
  const control = screen.getByLabelText<HTMLInputElement>(label);
  return control.disabled || control.closest("fieldset[disabled]") !== null;
};
const optionTexts = (select: HTMLSelectElement) => Array.from(select.options).map((option) => option.text);

describe("the item's sheet", () => {
  it("starts a new item as an article whose category, not offered, waits for a choice", async () => {
    const createItem = vi.fn(async (input: CatalogueItemInput) => article({ id: "new", ...input, stock: stockOf(0) }));
    const { frame } = renderSheet(undefined, {
      vatCategories: vi.fn(async () => options({ options: [reduced], confirmed: false })),
      createItem,
    });
    const user = userEvent.setup();
    expect(screen.getByRole("heading", { name: "Ajouter au catalogue" })).toBe(document.activeElement);
    await screen.findByLabelText("TVA");
    expect(optionTexts(vatChoice())).toEqual(["Taux à choisir", "Taux réduit — 5,50 %"]);
    expect(vatChoice().value).toBe("");
    expect(screen.getByText("Taux de la métropole, en attendant que vous confirmiez vos taux.")).toBeTruthy();
    await user.type(screen.getByLabelText("Nom"), "Porte");
    await user.type(screen.getByLabelText("Prix de vente HT (€) par pièce"), "289");
    await user.click(screen.getByRole("button", { name: "Enregistrer" }));
    expect((await screen.findByRole("alert")).textContent).toBe("Choisissez le taux de TVA.");
    expect(createItem).not.toHaveBeenCalled();

    await user.selectOptions(vatChoice(), "REDUIT");
    await user.click(screen.getByRole("button", { name: "Enregistrer" }));
    await vi.waitFor(() => expect(frame.navigate).toHaveBeenCalled());
    expect(createItem).toHaveBeenCalledWith({
      kind: "ARTICLE",
      label: "Porte",
      reference: null,
      unit: "PIECE",
      unitPriceCents: 28900,
      purchasePriceCents: null,
      vatCategory: "REDUIT",
      onRequestLink: false,
      restockDays: null,
      durationMinutes: null,
    });
    expect(frame.toast).toHaveBeenCalledWith("Ajouté au catalogue.");
    expect(frame.navigate).toHaveBeenCalledWith(view("fiche", { item: await createItem.mock.results[0]?.value }));
  });

  it("offers only the item's category, labelled TVA, when the options cannot be fetched", async () => {
    renderSheet(service({ vatCategory: "INTERMEDIAIRE" }), {
      vatCategories: vi.fn(async () => Promise.reject(new ApiError(0, "RESEAU"))),
    });
    expect(screen.getByRole("heading", { name: "Pose de porte" })).toBeTruthy();
    await screen.findByLabelText("TVA");
    expect(optionTexts(vatChoice())).toEqual(["TVA"]);
    expect(vatChoice().value).toBe("INTERMEDIAIRE");
  });

  it("hides the VAT choice when VAT is not charged, and then saves with an offered category", async () => {
    const updateItem = vi.fn(async () => service());
    renderSheet(service({ vatCategory: "DOM_1_75" }), {
      vatCategories: vi.fn(async () => options({ chargesVat: false, options: [reduced, normal] })),
      updateItem,
    });
    await screen.findByLabelText("Nom");
    expect(screen.queryByLabelText("TVA")).toBeNull();
    await userEvent.setup().click(screen.getByRole("button", { name: "Enregistrer" }));
    await vi.waitFor(() => expect(updateItem).toHaveBeenCalled());
    expect(updateItem.mock.calls[0]).toMatchObject(["s1", { vatCategory: "NORMAL" }]);
  });

  it("sends a new service with no delay nor usual length in hours, and goes back to the list", async () => {
    const createItem = vi.fn(async (input: CatalogueItemInput) => service({ id: "new", ...input }));
    const { frame } = renderSheet(undefined, { createItem });
    const user = userEvent.setup();
    await user.type(await screen.findByLabelText("Délai pour en recevoir (jours, facultatif)"), "12");
    await user.selectOptions(screen.getByLabelText("Durée habituelle pour 1 pièce (facultatif)"), "90");
    await user.click(screen.getByLabelText("Une prestation (main-d'œuvre, forfait…)"));
    expect(screen.queryByLabelText("Délai pour en recevoir (jours, facultatif)")).toBeNull();
    await user.selectOptions(screen.getByLabelText("Unité"), "HEURE");
    expect(screen.queryByText(/Durée habituelle/)).toBeNull();
    await user.type(screen.getByLabelText("Nom"), "Réglage");
    await user.type(screen.getByLabelText("Prix de vente HT (€) par heure"), "52");
    await user.click(screen.getByRole("button", { name: "Enregistrer" }));
    await vi.waitFor(() => expect(frame.navigate).toHaveBeenCalledWith(view("catalogue")));
    expect(createItem.mock.calls[0]?.[0]).toMatchObject({
      kind: "PRESTATION",
      unit: "HEURE",
      restockDays: null,
      durationMinutes: null,
    });
  });

  it("shows the stock of an article and locks its kind and unit once stock is recorded", async () => {
    const item = article({ hasMovements: true, stock: stockOf(6000, 2000), durationMinutes: 20 });
    renderSheet(item, {});
    const box = await screen.findByRole("region", { name: "Stock" });
    expect(within(box).getByText("En stock 6 pièces · Réservé 2 pièces")).toBeTruthy();
    expect(within(box).getByText("Disponible : 4 pièces").className).toContain("stock-tone--ok");
    expect(
      within(box)
        .getAllByRole("button")
        .map((b) => b.textContent),
    ).toEqual(["Réception", "J'ai recompté", "Historique"]);
    expect(isDisabled("Un article compté en stock")).toBe(true);
    expect(isDisabled("Unité")).toBe(true);
    expect(screen.getByText("Du stock est déjà enregistré : le type et l'unité ne changent plus.")).toBeTruthy();
    expect(isDisabled("Nom")).toBe(false);
    const lengths = optionTexts(screen.getByLabelText("Durée habituelle pour 1 pièce (facultatif)"));
    expect(lengths.slice(0, 4)).toEqual(["Durée habituelle d'un rendez-vous", "15 min", "20 min", "30 min"]);
  });

  it("keeps the typed values and shows the refusal above the form", async () => {
    const updateItem = vi.fn(async () => Promise.reject(new ApiError(409, "NOM_EN_DOUBLE")));
    const { frame } = renderSheet(article(), { updateItem });
    const user = userEvent.setup();
    const name = await screen.findByLabelText<HTMLInputElement>("Nom");
    await user.clear(name);
    await user.type(name, "Charnière");
    await user.click(screen.getByRole("button", { name: "Enregistrer" }));
    expect((await screen.findByRole("alert")).textContent).toBe("Ce nom existe déjà dans votre catalogue.");
    expect(name.value).toBe("Charnière");
    expect(frame.navigate).not.toHaveBeenCalled();
  });

  it("reads a withdrawn item without a way to save it, and puts it back", async () => {
    const restoreItem = vi.fn(async () => article());
    const { frame } = renderSheet(article({ archived: true, stock: stockOf(3000) }), { restoreItem });
    const user = userEvent.setup();
    await screen.findByLabelText("Nom");
    expect(isDisabled("Nom")).toBe(true);
    expect(isDisabled("TVA")).toBe(true);
    expect(screen.queryByRole("button", { name: "Enregistrer" })).toBeNull();
    expect(screen.queryByRole("button", { name: "Réception" })).toBeNull();
    expect(screen.getByRole("button", { name: "Historique" })).toBeTruthy();
    await user.click(screen.getByRole("button", { name: "Remettre dans le catalogue" }));
    await vi.waitFor(() => expect(frame.navigate).toHaveBeenCalledWith(view("catalogue")));
    expect(restoreItem).toHaveBeenCalledWith("a1");
    expect(frame.toast).toHaveBeenCalledWith("Enregistré.");
  });

  it("takes the catalogue's own version of the item when it opens", async () => {
    const stale = article({ stock: stockOf(0) });
    renderSheet(stale, { catalog: vi.fn(async () => [article({ stock: stockOf(7000), hasMovements: true })]) });
    expect(await screen.findByText("En stock 7 pièces · Réservé 0 pièce")).toBeTruthy();
    expect(isDisabled("Unité")).toBe(true);
  });
});
