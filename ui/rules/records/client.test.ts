import { describe, expect, it } from "vitest";
import { checkClientInput } from "./client";
import { firstFailure } from "./record-check";

const client = {
  name: "Mme Martin",
  email: null,
  phone: null,
  addressLine1: null,
  addressLine2: null,
  postalCode: null,
  city: null,
  kind: "PROFESSIONNEL",
  siren: null,
  country: "FR",
};

describe("client input", () => {
  it("cleans every field", () => {
    const result = checkClientInput({
      ...client,
      name: " Mme\tMartin ",
      email: " Martin@Exemple.FR ",
      phone: "  ",
      postalCode: " B-1000 ",
      siren: "732 829 320",
      country: "BE",
    });
    expect(result).toEqual({
      ok: true,
      value: {
        ...client,
        name: "Mme Martin",
        email: "martin@exemple.fr",
        phone: null,
        postalCode: "B-1000",
        siren: "732829320",
        country: "BE",
      },
    });
  });

  it("takes an empty e-mail address and an empty SIREN as none, and defaults kind and country", () => {
    const { kind: _kind, country: _country, ...rest } = client;
    const result = checkClientInput({ ...rest, email: "", siren: " " });
    expect(result).toEqual({ ok: true, value: { ...client, kind: null, country: "FR" } });
  });

  it.each(["PARTICULIER", null])("refuses a SIREN on a client of kind %s, on the siren field", (kind) => {
    expect(firstFailure(checkClientInput({ ...client, kind, siren: "732829320" }))).toEqual({
      field: "siren",
      message: "SIREN réservé à un client professionnel",
    });
  });

  it.each([
    [{ name: "  " }, "name", "trop court"],
    [{ name: "x".repeat(121) }, "name", "trop long"],
    [{ email: "martin@" }, "email", "adresse email invalide"],
    [{ phone: "0".repeat(21) }, "phone", "trop long"],
    [{ postalCode: "12345678901" }, "postalCode", "trop long"],
    [{ city: "a\nb" }, "city", "caractère interdit"],
    [{ siren: "732829321" }, "siren", "SIREN invalide"],
    [{ kind: "SOCIETE" }, "kind", "valeur hors liste"],
    [{ country: "fr" }, "country", "Code pays invalide"],
  ])("refuses %o on %s", (change, field, message) => {
    expect(firstFailure(checkClientInput({ ...client, ...change }))).toEqual({ field, message });
  });
});
