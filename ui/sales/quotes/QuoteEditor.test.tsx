// The editor on screen: the VAT choice of a line and the totals block in the
// situations that change them, and the add buttons that go at 200 lines.
import { cleanup, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { ApiError } from "../../core/api";
import { renderInFrame, stubFrame } from "../../core/frame/frame-services.fixture";
import type { LocalDraft } from "../../core/store";
import { localDraftFixture } from "../../core/store/draft-record.fixture";
import { type Harness, openHarness } from "../../core/store/outbox-harness.fake";
import type { VatCategoryOptions } from "../../rules/taxes/vat-categories";
import { QuoteEditorView } from "./QuoteEditorView";

afterEach(cleanup);

const normal = { category: "NORMAL", rateBp: 2000, label: "Taux normal" } as const;
const intermediate = { category: "INTERMEDIAIRE", rateBp: 1000, label: "Taux intermédiaire" } as const;
const vatOf = (change: Partial<VatCategoryOptions> = {}): VatCategoryOptions => ({
  confirmed: true,
  chargesVat: true,
  options: [normal, intermediate],
  ...change,
});
const storedLine = (change: Record<string, unknown> = {}) => ({
  catalogItemId: null,
  label: "Pose de parquet",
  unit: "M2",
  qtyMilli: 10_000,
  unitPriceCents: 4500,
  vatCategory: "NORMAL",
  ...change,
});

let h: Harness;
beforeEach(async () => {
  h = await openHarness();
  h.web.online = false;
});

async function openEditor(lines: unknown[], vat: VatCategoryOptions | "failed") {
  const local: LocalDraft = localDraftFixture({
    input: { clientId: null, site: null, note: null, validityDays: 30, depositBp: null, lines: lines as never },
  });
  const frame = stubFrame(
    {
      clients: vi.fn(async () => []),
      vatCategories: vi.fn(async () => {
        if (vat === "failed") throw new ApiError(500, "ERREUR");
        return vat;
      }),
      catalog: vi.fn(async () => []),
    },
    { session: h.session, offline: true },
  );
  renderInFrame(<QuoteEditorView params={{ local }} />, frame);
  await screen.findByRole("heading", { level: 1, name: "Nouveau devis" });
  return frame;
}

const totals = () =>
  within(screen.getByRole("region", { name: "Totaux" }))
    .getAllByRole("definition")
    .map((dd) => `${dd.previousElementSibling?.textContent} ${dd.textContent}`);
const totalsNotes = () =>
  within(screen.getByRole("region", { name: "Totaux" }))
    .queryAllByText(/./, { selector: "p" })
    .map((p) => p.textContent);
/** The VAT choices are enabled once the categories are read. */
const vatLoaded = () => screen.getAllByLabelText<HTMLSelectElement>("TVA").every((select) => !select.disabled);
const optionTexts = (select: HTMLElement) => Array.from((select as HTMLSelectElement).options).map((o) => o.text);

describe("the VAT choice and the totals", () => {
  it("confirmed rates: each line's choice and VAT per rate", async () => {
    await openEditor([storedLine(), storedLine({ vatCategory: "INTERMEDIAIRE", unitPriceCents: 1000 })], vatOf());
    await waitFor(() => expect(vatLoaded()).toBe(true));
    expect(optionTexts(screen.getAllByLabelText("TVA")[0] as HTMLElement)).toEqual([
      "Taux normal — 20 %",
      "Taux intermédiaire — 10 %",
    ]);
    expect(totals()).toEqual(["Total HT 550,00 €", "TVA 20 % 90,00 €", "TVA 10 % 10,00 €", "Total TTC 650,00 €"]);
  });

  it("rates not yet confirmed: only the total without VAT, and why", async () => {
    await openEditor([storedLine()], vatOf({ confirmed: false }));
    await waitFor(() => expect(totalsNotes()).toEqual(["La TVA s'affichera quand vos taux seront confirmés."]));
    expect(totals()).toEqual(["Total HT 450,00 €"]);
  });

  it("no VAT charged: no VAT choice, and the exemption mention", async () => {
    await openEditor([storedLine()], vatOf({ chargesVat: false }));
    await waitFor(() => expect(screen.queryByLabelText("TVA")).toBeNull());
    expect(totals()).toEqual(["Total HT 450,00 €"]);
    expect(totalsNotes()).toEqual(["TVA non applicable, article 293 B du CGI."]);
  });

  it("a category not offered: an empty choice to make, and no VAT totals", async () => {
    await openEditor([storedLine({ vatCategory: "DOM_1_05" })], vatOf());
    await waitFor(() => expect(vatLoaded()).toBe(true));
    const choice = screen.getByLabelText<HTMLSelectElement>("TVA");
    expect(choice.value).toBe("");
    expect(optionTexts(choice)[0]).toBe("Taux à choisir");
    expect(totals()).toEqual(["Total HT 450,00 €"]);
  });

  it("before the categories are read (they could not be): the line's own category alone", async () => {
    await openEditor([storedLine()], "failed");
    const choice = screen.getByLabelText<HTMLSelectElement>("TVA");
    expect(optionTexts(choice)).toEqual(["TVA"]);
    expect(totalsNotes()).toEqual(["La TVA s'affichera quand vos taux seront confirmés."]);
  });

  it("a total too large: the warning, and dashes", async () => {
    const huge = storedLine({ unit: "HEURE", qtyMilli: 1_000_000_000, unitPriceCents: 100_000_000 });
    await openEditor([huge, huge], vatOf());
    await waitFor(() => expect(vatLoaded()).toBe(true));
    await waitFor(() =>
      expect(within(screen.getByRole("region", { name: "Totaux" })).getByRole("alert").textContent).toBe(
        "Le total de ce devis est trop grand.",
      ),
    );
    expect(totals()).toEqual(["Total HT —", "Total TTC —"]);
  });

  it("a line priced 0 asks to be checked; a line in error shows its message", async () => {
    await openEditor([storedLine({ unitPriceCents: 0 }), storedLine({ unit: "PIECE", qtyMilli: 1000 })], vatOf());
    expect(screen.getByText("0 € — à vérifier")).toBeTruthy();
    const quantities = screen.getAllByLabelText("Quantité");
    await userEvent.clear(quantities[1] as HTMLElement);
    await userEvent.type(quantities[1] as HTMLElement, "1,5");
    expect(screen.getByText("Cette unité se compte en nombres entiers.")).toBeTruthy();
    expect(totals()[0]).toBe("Total HT —");
  });

  it("200 lines: the add buttons are gone; one fewer brings them back", async () => {
    await openEditor(
      Array.from({ length: 200 }, () => storedLine()),
      vatOf(),
    );
    expect(screen.queryByRole("button", { name: "+ Ligne libre" })).toBeNull();
    expect(screen.queryByRole("button", { name: "+ Ajouter depuis mon catalogue" })).toBeNull();
    await userEvent.click(screen.getAllByRole("button", { name: "Retirer" })[0] as HTMLElement);
    expect(screen.getByRole("button", { name: "+ Ligne libre" })).toBeTruthy();
  });
});
