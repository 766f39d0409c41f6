// @vitest-environment node
import { describe, expect, it } from "vitest";
import {
  formNotice,
  identityFormProblem,
  identityFromCard,
  identityToSave,
  type ListedIdentity,
  legalFormChoice,
  prefilledForm,
} from "./identity-form";

const listed: ListedIdentity = {
  siret: "84231576000012",
  legalName: "Menuiserie Démo",
  addressLine1: "12 rue des Tanneurs",
  addressLine2: null,
  postalCode: "69007",
  city: "Lyon",
  legalFormCode: "5499",
  nafCode: "43.32A",
  nafNomenclature: "NAFRev2",
  source: "SIRENE",
};

describe("legalFormChoice", () => {
  it.each([
    ["a known code", "5499", "5499"],
    ["an unknown code: Autre forme", "5599", "0000"],
    ["no code: unchosen", null, ""],
  ])("%s", (_, code, choice) => expect(legalFormChoice(code)).toBe(choice));
});

describe("formNotice", () => {
  it.each([
    ["lookup", "MASKED", "Nous n'avons pas pu tout retrouver. Complétez ces informations."],
    ["lookup", "UNAVAILABLE", "Nous n'avons pas pu tout retrouver. Complétez ces informations."],
    [
      "lookup",
      "CLOSED",
      "Cet établissement est indiqué comme fermé. Vérifiez votre numéro, ou complétez vos informations.",
    ],
    ["lookup", "NOT_FOUND", "Aucune entreprise ne correspond à ce numéro. Vérifiez-le, ou complétez vos informations."],
    ["noSiret", null, null],
    ["correction", "FOUND", null],
  ] as const)("%s %s", (origin, reason, notice) => expect(formNotice(origin, reason)).toBe(notice));
});

describe("identityFormProblem", () => {
  const { values } = prefilledForm(listed, null);
  it.each([
    ["a full form", {}, null],
    ["no name", { legalName: "  " }, ["legalName", "Complétez le nom, l'adresse et la ville."]],
    ["no city", { city: "" }, ["city", "Complétez le nom, l'adresse et la ville."]],
    ["a postal code of 4 digits", { postalCode: "6900" }, ["postalCode", "Le code postal compte 5 chiffres."]],
    ["letters in the postal code", { postalCode: "2A004" }, ["postalCode", "Le code postal compte 5 chiffres."]],
    ["no legal form", { legalForm: "" }, ["legalForm", "Choisissez la forme de votre entreprise."]],
    [
      "the name comes before the postal code",
      { legalName: "", postalCode: "1" },
      ["legalName", "Complétez le nom, l'adresse et la ville."],
    ],
  ] as const)("%s", (_, change, problem) => {
    const found = identityFormProblem({ ...values, ...change });
    expect(found && [found.field, found.message]).toEqual(problem);
  });
});

describe("identityToSave", () => {
  it("saves a correction of the directory's identity as SIRENE, trimmed, an empty complement as null", () => {
    const { values, prefill } = prefilledForm(listed, null);
    expect(
      identityToSave({ ...values, legalName: " Menuiserie Démo Lyon ", addressLine2: "  " }, prefill, "correction"),
    ).toEqual({
      ...listed,
      legalName: "Menuiserie Démo Lyon",
      addressLine2: null,
    });
  });

  it("keeps an unknown legal form while Autre forme stays chosen", () => {
    const { values, prefill } = prefilledForm({ ...listed, legalFormCode: "5599" }, null);
    expect(values.legalForm).toBe("0000");
    expect(identityToSave(values, prefill, "correction").legalFormCode).toBe("5599");
    // Another form chosen replaces it.
    expect(identityToSave({ ...values, legalForm: "5710" }, prefill, "correction").legalFormCode).toBe("5710");
  });

  it("saves a company without SIRET as MANUAL with no SIRET nor activity code", () => {
    const { values, prefill } = prefilledForm(null, null);
    const saved = identityToSave(
      {
        ...values,
        legalName: "Atelier Nova",
        addressLine1: "3 rue Haute",
        postalCode: "97411",
        city: "Saint-Paul",
        legalForm: "1000",
      },
      prefill,
      "noSiret",
    );
    expect(saved).toEqual({
      siret: null,
      legalName: "Atelier Nova",
      addressLine1: "3 rue Haute",
      addressLine2: null,
      postalCode: "97411",
      city: "Saint-Paul",
      legalFormCode: "1000",
      nafCode: null,
      nafNomenclature: null,
      source: "MANUAL",
    });
  });

  it("fills a closed establishment's form from the lookup and saves it as MANUAL with its SIRET", () => {
    const { values, prefill } = prefilledForm({ ...listed, siret: "83456789000019" }, "83456789000019");
    const saved = identityToSave(values, prefill, "lookup");
    expect(saved.source).toBe("MANUAL");
    expect(saved.siret).toBe("83456789000019");
    expect([saved.nafCode, saved.nafNomenclature]).toEqual(["43.32A", "NAFRev2"]);
  });

  it("keeps the SIRET alone when the lookup gave no identity", () => {
    const { values, prefill } = prefilledForm(null, "73282932000074");
    expect(values).toEqual({
      legalName: "",
      addressLine1: "",
      addressLine2: "",
      postalCode: "",
      city: "",
      legalForm: "",
    });
    expect(prefill.siret).toBe("73282932000074");
  });
});

describe("identityFromCard", () => {
  it("saves the card as found, absent optional fields as null", () => {
    const { addressLine2: _, nafCode: __, nafNomenclature: ___, ...partial } = listed;
    expect(identityFromCard(partial, "84231576000012")).toEqual({
      ...listed,
      addressLine2: null,
      nafCode: null,
      nafNomenclature: null,
      source: "SIRENE",
    });
  });
});
