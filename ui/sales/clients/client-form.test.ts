import { describe, expect, it } from "vitest";
import type { Client } from "../../rules/records/client";
import { type ClientFormValues, checkClientForm, countryChoices, initialValues } from "./client-form";

const professional: Client = {
  id: "c1",
  name: "Boulangerie Lefèvre",
  email: "contact@lefevre.fr",
  phone: null,
  addressLine1: "52 rue de Marseille",
  addressLine2: "Bâtiment B",
  postalCode: "69007",
  city: "Lyon",
  kind: "PROFESSIONNEL",
  siren: "412398760",
  country: "FR",
  archived: false,
  anonymizedAt: null,
};

const typed = (changes: Partial<ClientFormValues>, client: Client | null = null): ClientFormValues => ({
  ...initialValues(client),
  ...changes,
});

describe("the client form's body", () => {
  it("sends a SIREN typed in three groups as its 9 digits, with the texts trimmed and empty ones null", () => {
    const check = checkClientForm(
      typed({ name: "  SARL Martin ", kind: "PROFESSIONNEL", siren: "412 398 760", email: " ", city: " Lyon " }),
      null,
    );
    expect(check).toEqual({
      ok: true,
      body: {
        name: "SARL Martin",
        email: null,
        phone: null,
        addressLine1: null,
        addressLine2: null,
        postalCode: null,
        city: "Lyon",
        kind: "PROFESSIONNEL",
        siren: "412398760",
        country: "FR",
      },
    });
  });

  it("switching a professional client to Particulier sends siren null and keeps its second address line", () => {
    const check = checkClientForm(typed({ kind: "PARTICULIER" }, professional), professional);
    expect(check.ok && check.body).toMatchObject({ kind: "PARTICULIER", siren: null, addressLine2: "Bâtiment B" });
  });

  it("sends kind null when not said yet", () => {
    const check = checkClientForm(typed({ name: "Léa", siren: "412398760" }), null);
    expect(check.ok && check.body).toMatchObject({ kind: null, siren: null });
  });

  it.each<[string, Partial<ClientFormValues>, string, string]>([
    ["an empty name", { name: "   " }, "name", "Donnez le nom du client."],
    [
      "a SIREN failing its check",
      { name: "SARL", kind: "PROFESSIONNEL", siren: "412 398 761" },
      "siren",
      "Ce numéro SIREN n'est pas valable : il compte 9 chiffres.",
    ],
    [
      "a SIREN of 8 digits",
      { name: "SARL", kind: "PROFESSIONNEL", siren: "41239876" },
      "siren",
      "Ce numéro SIREN n'est pas valable : il compte 9 chiffres.",
    ],
  ])("stops on %s", (_, changes, field, message) => {
    expect(checkClientForm(typed(changes), null)).toEqual({ ok: false, field, message });
  });

  it("offers a client's unknown country code first", () => {
    expect(countryChoices("FR")[0]).toEqual(["FR", "France (DOM compris)"]);
    expect(countryChoices("FR")).toHaveLength(14);
    expect(countryChoices("US").slice(0, 2)).toEqual([
      ["US", "US"],
      ["FR", "France (DOM compris)"],
    ]);
  });
});
