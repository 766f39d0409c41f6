import { cleanup, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../../core/api";
import { renderInFrame, stubFrame } from "../../core/frame/frame-services.fixture";
import { view } from "../../core/frame/views";
import type { CatalogueItem } from "../../rules/records/catalogue-item";
import { CatalogueListView } from "./CatalogueListView";
import { article, service, stockOf } from "./catalogue-item.fixture";

afterEach(cleanup);

const items: CatalogueItem[] = [
  article({ id: "a1", label: "Porte chêne", reference: "POR-CH83", stock: stockOf(6000) }),
  article({ id: "a2", label: "Vernis satiné", reference: "VER-SAT", unit: "LITRE", unitPriceCents: 3250 }),
  service({ id: "s1", label: "Pose de porte", unit: "HEURE", unitPriceCents: 5500 }),
];

function renderList(client: Record<string, unknown>) {
  const full = { catalog: vi.fn(async () => items), onboarding: vi.fn(async () => ({ memory: null })), ...client };
  const frame = stubFrame(full);
  renderInFrame(<CatalogueListView />, frame);
  return { frame, client: full };
}

const rows = () => screen.queryAllByRole("listitem").map((row) => row.textContent);

describe("the catalogue list", () => {
  it("shows each item with its price and its stock or its unit, and opens it", async () => {
    const { frame } = renderList({});
    expect(await screen.findByRole("heading", { name: "Mon catalogue" })).toBe(document.activeElement);
    await screen.findByText("Porte chêne");
    expect(rows()).toEqual([
      "Porte chêne289,00 € HTDisponible : 6 pièces",
      "Vernis satiné32,50 € HTÉpuisé",
      "Pose de porte55,00 € HTPrestation · heure",
    ]);
    await userEvent.setup().click(screen.getByText("Vernis satiné"));
    expect(frame.navigate).toHaveBeenCalledWith(view("fiche", { item: items[1] }));
  });

  it("filters by label or reference, trimmed, in French lower case", async () => {
    renderList({});
    const user = userEvent.setup();
    const search = await screen.findByRole("searchbox", { name: "Rechercher…" });
    await user.type(search, "  PORTE ");
    expect(rows()).toHaveLength(2);
    await user.clear(search);
    await user.type(search, "ver-s");
    expect(rows()).toEqual(["Vernis satiné32,50 € HTÉpuisé"]);
    await user.clear(search);
    await user.type(search, " armoire ");
    expect(screen.getByText("Rien ne correspond à « armoire ».")).toBeTruthy();
  });

  it.each([
    [0, null],
    [1, "Reprendre ma prestation"],
    [3, "Reprendre mes 3 prestations"],
  ])("when empty, offers to take over %i described services", async (count, button) => {
    const offers = Array.from({ length: count }, (_, i) => ({ label: `Prestation ${i}`, usualPriceCents: null }));
    renderList({ catalog: vi.fn(async () => []), onboarding: vi.fn(async () => ({ memory: { offers } })) });
    expect(
      await screen.findByText(
        "Votre catalogue est vide. Ajoutez ce que vous vendez : articles en stock et prestations.",
      ),
    ).toBeTruthy();
    expect(screen.queryByRole("searchbox")).toBeNull();
    if (button) expect(screen.getByRole("button", { name: button })).toBeTruthy();
    else expect(screen.queryByRole("button", { name: /^Reprendre/ })).toBeNull();
  });

  it("ignores a failed onboarding reading", async () => {
    renderList({
      catalog: vi.fn(async () => []),
      onboarding: vi.fn(async () => Promise.reject(new ApiError(500, "ERREUR"))),
    });
    expect(await screen.findByText(/^Votre catalogue est vide/)).toBeTruthy();
    expect(screen.queryByRole("alert")).toBeNull();
  });

  it("switches to the withdrawn items, without Ajouter nor the onboarding reading", async () => {
    const catalog = vi.fn(async ({ archived }: { archived?: boolean } = {}) => (archived ? [] : items));
    const { client } = renderList({ catalog });
    const user = userEvent.setup();
    expect(await screen.findByRole("button", { name: "Ajouter" })).toBeTruthy();
    await user.click(screen.getByRole("button", { name: "Voir les articles retirés" }));
    expect(await screen.findByText("Aucun article retiré.")).toBeTruthy();
    expect(screen.getByRole("heading", { name: "Articles retirés" })).toBeTruthy();
    expect(screen.queryByRole("button", { name: "Ajouter" })).toBeNull();
    expect(catalog).toHaveBeenLastCalledWith({ archived: true });
    expect(client.onboarding).toHaveBeenCalledTimes(1);
    await user.click(screen.getByRole("button", { name: "Revenir au catalogue" }));
    expect(await screen.findByText("Porte chêne")).toBeTruthy();
  });

  it("shows a failed reading as its sentence", async () => {
    renderList({ catalog: vi.fn(async () => Promise.reject(new ApiError(0, "RESEAU"))) });
    expect((await screen.findByRole("alert")).textContent).toBe(
      "Impossible de joindre Ardoxa. Vérifiez votre connexion internet.",
    );
  });
});
