import { cleanup, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../../core/api";
import { renderInFrame, stubFrame } from "../../core/frame/frame-services.fixture";
import { takeGuard } from "../../core/frame/stale-guard";
import { view } from "../../core/frame/views";
import type { CatalogueItemInput } from "../../rules/records/catalogue-item";
import { TakeOverView } from "./TakeOverView";
import { describedServices } from "./take-over";

afterEach(cleanup);

const onboardingWith = (offers: unknown[]) => ({ completed: true, memory: { offers } });

function renderTakeOver(offers: unknown[], createItem: (item: CatalogueItemInput) => Promise<unknown>) {
  const client = { onboarding: vi.fn(async () => onboardingWith(offers)), createItem: vi.fn(createItem) };
  const base = stubFrame(client);
  const frame = { ...base, guard: () => takeGuard(() => 0, base.navigate) };
  renderInFrame(<TakeOverView />, frame);
  return { client, frame };
}

describe("the services described during onboarding", () => {
  it("are listed once each by trimmed label in French lower case, the first kept", () => {
    expect(
      describedServices(
        onboardingWith([
          { label: " Pose de parquet ", usualPriceCents: 4500 },
          { label: "POSE DE PARQUET", usualPriceCents: 9900 },
          { label: "Élagage", usualPriceCents: null },
          { label: "élagage " },
          { label: "" },
          { nothing: true },
        ]),
      ),
    ).toEqual([
      { label: "Pose de parquet", usualPriceCents: 4500 },
      { label: "Élagage", usualPriceCents: null },
    ]);
    expect(describedServices({ memory: null })).toEqual([]);
    expect(describedServices(null)).toEqual([]);
  });
});

describe("taking over services", () => {
  it("ticks those with a price, creates the ticked ones in order, skips a name that exists", async () => {
    const { client, frame } = renderTakeOver(
      [
        { label: "Pose de parquet", usualPriceCents: 4500 },
        { label: "Conseil", usualPriceCents: null },
        { label: "Ponçage", usualPriceCents: 3000 },
        { label: "Vitrification", usualPriceCents: 2500 },
      ],
      async (item) => {
        if (item.label === "Ponçage") throw new ApiError(409, "NOM_EN_DOUBLE");
        return {};
      },
    );
    const user = userEvent.setup();
    expect(await screen.findByRole("heading", { name: "Reprendre mes prestations" })).toBe(document.activeElement);
    expect(
      screen.getByText("D'après votre façon de travailler. Décochez ce que vous ne voulez pas garder."),
    ).toBeTruthy();
    const boxes = screen.getAllByRole<HTMLInputElement>("checkbox");
    expect(boxes.map((box) => [box.labels?.[0]?.textContent, box.checked])).toEqual([
      ["Pose de parquet — 45,00 €", true],
      ["Conseil — sans prix (0 €, à compléter ensuite)", false],
      ["Ponçage — 30,00 €", true],
      ["Vitrification — 25,00 €", true],
    ]);
    await user.click(screen.getByRole("button", { name: "Enregistrer" }));
    await vi.waitFor(() => expect(frame.navigate).toHaveBeenCalledWith(view("catalogue")));
    expect(client.createItem.mock.calls.map(([item]) => item.label)).toEqual([
      "Pose de parquet",
      "Ponçage",
      "Vitrification",
    ]);
    expect(client.createItem.mock.calls[0]?.[0]).toEqual({
      kind: "PRESTATION",
      label: "Pose de parquet",
      reference: null,
      unit: "FORFAIT",
      unitPriceCents: 4500,
      purchasePriceCents: null,
      vatCategory: "NORMAL",
      onRequestLink: false,
      restockDays: null,
      durationMinutes: null,
    });
    expect(frame.toast).toHaveBeenCalledWith("Prestations ajoutées.");
  });

  it("creates an unpriced service at 0 €, and cannot save with nothing ticked", async () => {
    const { client } = renderTakeOver([{ label: "Conseil", usualPriceCents: null }], async () => ({}));
    const user = userEvent.setup();
    const save = await screen.findByRole<HTMLButtonElement>("button", { name: "Enregistrer" });
    expect(save.disabled).toBe(true);
    await user.click(screen.getByRole("checkbox"));
    expect(save.disabled).toBe(false);
    await user.click(save);
    await vi.waitFor(() => expect(client.createItem).toHaveBeenCalledTimes(1));
    expect(client.createItem.mock.calls[0]?.[0]).toMatchObject({ label: "Conseil", unitPriceCents: 0 });
  });

  it("stops at another failure with its sentence, keeping what was created", async () => {
    const { client, frame } = renderTakeOver(
      [
        { label: "Pose", usualPriceCents: 100 },
        { label: "Ponçage", usualPriceCents: 200 },
        { label: "Vitrification", usualPriceCents: 300 },
      ],
      async (item) => {
        if (item.label === "Ponçage") throw new ApiError(409, "CATALOGUE_PLEIN");
        return {};
      },
    );
    const user = userEvent.setup();
    await user.click(await screen.findByRole("button", { name: "Enregistrer" }));
    expect((await screen.findByRole("alert")).textContent).toBe(
      "Votre catalogue compte déjà 500 fiches. Retirez-en une pour en ajouter.",
    );
    expect(client.createItem.mock.calls.map(([item]) => item.label)).toEqual(["Pose", "Ponçage"]);
    expect(frame.navigate).not.toHaveBeenCalled();
    expect(frame.toast).not.toHaveBeenCalled();
  });
});
