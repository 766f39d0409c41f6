import { cleanup, screen, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ApiError, registerMessages } from "../../core/api";
import { renderInFrame, stubFrame } from "../../core/frame/frame-services.fixture";
import { sales } from "..";
import { ClientPage } from "./ClientPage";

afterEach(cleanup);
// The sales domain's tables, as the frame registers them.
registerMessages(sales.messages ?? {});

const client = {
  id: "c1",
  name: "Hélène Bérard",
  email: "helene@exemple.fr",
  phone: "06 12 34 56 78",
  addressLine1: "14 rue Sainte-Hélène",
  addressLine2: null,
  postalCode: "69002",
  city: "Lyon",
  kind: "PARTICULIER",
  siren: null,
  country: "FR",
  archived: false,
  anonymizedAt: null,
};

const folders = Array.from({ length: 12 }, (_, i) => ({
  id: `f${i}`,
  label: `Dossier ${i + 1}`,
  state: "A_COMPLETER",
  kind: null,
  amountCents: null,
  date: "2026-01-05",
  archived: i >= 10,
}));

function overview(section?: string) {
  return {
    client,
    totals: { year: 2026, invoicedCents: 123284, dueCents: 5000, dueCount: 1 },
    sections: [
      {
        key: "QUOTES",
        count: 1,
        lines: [
          {
            id: "q1",
            label: "D-2026-0001",
            state: "EN_ATTENTE",
            kind: null,
            amountCents: 123284,
            date: "2026-03-02",
            archived: false,
          },
        ],
      },
      { key: "FOLDERS", count: 12, lines: section === "FOLDERS" ? folders : folders.slice(0, 5) },
    ],
  };
}

function mount(client: Record<string, unknown>) {
  const frame = stubFrame(client, { tradePack: "CHANTIER" });
  renderInFrame(<ClientPage params={{ id: "c1" }} />, frame, "shell");
  return frame;
}

describe("the client page", () => {
  it("shows the contact, the figures and the sections; Tout voir loads the whole section and Voir moins asks nothing", async () => {
    const clientOverview = vi.fn(async (_id: string, options: { section?: string } = {}) => overview(options.section));
    mount({ clientOverview });
    expect(await screen.findByRole("heading", { name: "Hélène Bérard", level: 1 })).toBeTruthy();
    expect(screen.getByText("helene@exemple.fr · 06 12 34 56 78 · 14 rue Sainte-Hélène, 69002 Lyon")).toBeTruthy();
    expect(screen.getByText("Facturé en 2026")).toBeTruthy();
    expect(screen.getByText("1 232,84 €")).toBeTruthy();
    expect(screen.getByText("50,00 €").className).toContain("tone-pending");
    expect(screen.getByText("1 facture")).toBeTruthy();
    expect(screen.getAllByRole("heading", { level: 2 }).map((h) => h.textContent)).toEqual([
      "Devis (1)",
      "Dossiers administratifs (12)",
    ]);
    const section = screen.getByRole("region", { name: "Dossiers administratifs (12)" });
    expect(within(section).getAllByRole("button", { name: /^Dossier \d+/ })).toHaveLength(5);

    const user = userEvent.setup();
    await user.click(screen.getByRole("button", { name: "Tout voir (12)" }));
    expect(await within(section).findAllByRole("button", { name: /^Dossier \d+/ })).toHaveLength(12);
    expect(clientOverview).toHaveBeenLastCalledWith("c1", { section: "FOLDERS" });
    await user.click(screen.getByRole("button", { name: "Voir moins" }));
    expect(within(section).getAllByRole("button", { name: /^Dossier \d+/ })).toHaveLength(5);
    await user.click(screen.getByRole("button", { name: "Tout voir (12)" }));
    expect(within(section).getAllByRole("button", { name: /^Dossier \d+/ })).toHaveLength(12);
    expect(clientOverview).toHaveBeenCalledTimes(2);
  });

  it("lists what is still open, from the whole sections, before archiving", async () => {
    const clientOverview = vi.fn(async (_id: string, options: { section?: string } = {}) => overview(options.section));
    const archiveClient = vi.fn(async () => undefined);
    const frame = mount({ clientOverview, archiveClient });
    const user = userEvent.setup();
    await user.click(await screen.findByRole("button", { name: "Archiver ce client" }));
    const box = await screen.findByRole("region", { name: "Archiver ce client ?" });
    expect(box.textContent).toContain(
      "Il reste : 1 facture à payer, 1 devis en attente, 10 dossiers ouverts. Les relances et les dossiers continuent.",
    );
    await user.click(within(box).getByRole("button", { name: "Archiver" }));
    expect(archiveClient).toHaveBeenCalledWith("c1");
    expect(frame.toast).toHaveBeenCalledWith("Client archivé.");
  });

  it("opens a line in the client's context", async () => {
    const frame = mount({ clientOverview: async () => overview() });
    await userEvent.setup().click(await screen.findByRole("button", { name: /^D-2026-0001/ }));
    expect(frame.openInContext).toHaveBeenCalledWith({ name: "client", params: { id: "c1" } }, expect.any(Function));
  });

  it("an anonymised client has no main button, no contact and its date", async () => {
    const anonymized = {
      ...client,
      name: "Client anonymisé",
      email: null,
      archived: true,
      anonymizedAt: "2026-03-01T23:30:00.000Z",
    };
    mount({ clientOverview: async () => ({ ...overview(), client: anonymized, sections: [] }) });
    expect(await screen.findByText("Client anonymisé le 02/03/2026")).toBeTruthy();
    expect(screen.getByText("Rien pour ce client pour l'instant.")).toBeTruthy();
    for (const name of [
      "Nouveau devis",
      "Ressortir ce client",
      "Modifier",
      "Anonymiser ce client",
      "Archiver ce client",
    ]) {
      expect(screen.queryByRole("button", { name })).toBeNull();
    }
  });

  it("shows its failure with a way back", async () => {
    const frame = mount({ clientOverview: async () => Promise.reject(new ApiError(404, "CLIENT_INTROUVABLE")) });
    expect((await screen.findByRole("alert")).textContent).toBe("Ce client n'existe plus. Choisissez-en un autre.");
    await userEvent.setup().click(screen.getByRole("button", { name: "Retour" }));
    expect(frame.goBack).toHaveBeenCalledWith("clients");
  });
});
