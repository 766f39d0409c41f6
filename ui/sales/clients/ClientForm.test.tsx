import { cleanup, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { ApiError, registerMessages } from "../../core/api";
import { renderInFrame, stubFrame } from "../../core/frame/frame-services.fixture";
import { sales } from "..";
import { ClientForm } from "./ClientForm";

afterEach(cleanup);
// The sales domain's tables, as the frame registers them.
registerMessages(sales.messages ?? {});

describe("the client form", () => {
  it("sends a new professional client, locked meanwhile, and hands the saved record over", async () => {
    let answer: (value: unknown) => void = () => undefined;
    const createClient = vi.fn(() => new Promise((resolve) => (answer = resolve)));
    const onSaved = vi.fn();
    renderInFrame(
      <ClientForm client={null} onSaved={onSaved} onCancel={vi.fn()} heading="page" />,
      stubFrame({ createClient }),
    );
    const user = userEvent.setup();
    expect(screen.getByRole("heading", { name: "Nouveau client", level: 1 })).toBeTruthy();
    expect(document.activeElement).toBe(screen.getByLabelText("Nom"));
    await user.type(screen.getByLabelText("Nom"), "SARL Martin ");
    await user.selectOptions(screen.getByLabelText("Particulier ou professionnel"), "Professionnel");
    await user.type(screen.getByLabelText(/^SIREN/), "412 398 760");
    await user.click(screen.getByRole("button", { name: "Ajouter ce client" }));
    expect(createClient).toHaveBeenCalledWith(
      expect.objectContaining({ name: "SARL Martin", kind: "PROFESSIONNEL", siren: "412398760", country: "FR" }),
    );
    expect(screen.getByLabelText("Nom").closest("fieldset")?.disabled).toBe(true);
    answer({
      id: "c9",
      name: "SARL Martin",
      kind: "PROFESSIONNEL",
      siren: "412398760",
      country: "FR",
      archived: false,
    });
    await vi.waitFor(() => expect(onSaved).toHaveBeenCalledWith(expect.objectContaining({ id: "c9" })));
  });

  it("shows the service's refusal above the form and unlocks it", async () => {
    const updateClient = vi.fn(async () => Promise.reject(new ApiError(409, "CLIENT_ANONYMISE")));
    const client = {
      id: "c1",
      name: "Léa",
      email: null,
      phone: null,
      addressLine1: null,
      addressLine2: null,
      postalCode: null,
      city: null,
      kind: null,
      siren: null,
      country: "US",
      archived: false,
      anonymizedAt: null,
    };
    renderInFrame(<ClientForm client={client} onSaved={vi.fn()} onCancel={vi.fn()} />, stubFrame({ updateClient }));
    expect(screen.getByRole("heading", { name: "Fiche du client", level: 2 })).toBeTruthy();
    expect((screen.getByLabelText("Pays") as HTMLSelectElement).options[0]?.value).toBe("US");
    await userEvent.setup().click(screen.getByRole("button", { name: "Enregistrer la fiche" }));
    expect((await screen.findByRole("alert")).textContent).toBe(
      "Ce client a été anonymisé : sa fiche ne change plus et rien ne lui est envoyé.",
    );
    expect(updateClient).toHaveBeenCalledWith("c1", expect.objectContaining({ country: "US", siren: null }));
    expect(screen.getByLabelText("Nom").closest("fieldset")?.disabled).toBe(false);
  });
});
