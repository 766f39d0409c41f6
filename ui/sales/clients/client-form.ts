// The client form's values, the countries it offers, and the body it sends.

import { removeWhiteSpace } from "../../rules/fields/white-space";
import { isValidSiren } from "../../rules/identifiers/siren";
import type { Client, ClientInput, ClientKind } from "../../rules/records/client";
import { clientTexts as t } from "./client-texts";

export const COUNTRIES: ReadonlyArray<readonly [code: string, label: string]> = [
  ["FR", "France (DOM compris)"],
  ["BE", "Belgique"],
  ["CH", "Suisse"],
  ["LU", "Luxembourg"],
  ["MC", "Monaco"],
  ["DE", "Allemagne"],
  ["ES", "Espagne"],
  ["IT", "Italie"],
  ["PT", "Portugal"],
  ["GB", "Royaume-Uni"],
  ["CA", "Canada"],
  ["MU", "Maurice"],
  ["MG", "Madagascar"],
  ["ZZ", "Autre pays"],
];

/** The countries to choose from: the list, with a client's own code not in it as the first choice. */
export function countryChoices(current: string): ReadonlyArray<readonly [string, string]> {
  return COUNTRIES.some(([code]) => code === current) ? COUNTRIES : [[current, current], ...COUNTRIES];
}

/** The fields' lengths, as the service bounds them. */
export const FIELD_MAX = {
  name: 120,
  siren: 11,
  email: 254,
  phone: 20,
  addressLine1: 120,
  postalCode: 10,
  city: 80,
} as const;

export interface ClientFormValues {
  readonly name: string;
  readonly kind: ClientKind | "";
  readonly siren: string;
  readonly email: string;
  readonly phone: string;
  readonly addressLine1: string;
  readonly postalCode: string;
  readonly city: string;
  readonly country: string;
}

export function initialValues(client: Client | null): ClientFormValues {
  return {
    name: client?.name ?? "",
    kind: client?.kind ?? "",
    siren: client?.siren ?? "",
    email: client?.email ?? "",
    phone: client?.phone ?? "",
    addressLine1: client?.addressLine1 ?? "",
    postalCode: client?.postalCode ?? "",
    city: client?.city ?? "",
    country: client?.country ?? "FR",
  };
}

export type FormCheck =
  | { readonly ok: true; readonly body: ClientInput }
  | { readonly ok: false; readonly field: "name" | "siren"; readonly message: string };

const trimmedOrNull = (text: string): string | null => {
  const trimmed = text.trim();
  return trimmed === "" ? null : trimmed;
};

/**
 * The body to send, or why the form stops: an empty name, or a SIREN that is
 * not valid. The SIREN is taken only for a professional client, without its
 * white space (switching a client to another kind clears it); the second
 * address line stays as it was on the client.
 */
export function checkClientForm(values: ClientFormValues, client: Client | null): FormCheck {
  const name = values.name.trim();
  if (name === "") return { ok: false, field: "name", message: t.nameMissing };
  const professional = values.kind === "PROFESSIONNEL";
  const siren = professional ? removeWhiteSpace(values.siren) : "";
  if (siren !== "" && !isValidSiren(siren)) return { ok: false, field: "siren", message: t.sirenInvalid };
  return {
    ok: true,
    body: {
      name,
      email: trimmedOrNull(values.email),
      phone: trimmedOrNull(values.phone),
      addressLine1: trimmedOrNull(values.addressLine1),
      addressLine2: client?.addressLine2 ?? null,
      postalCode: trimmedOrNull(values.postalCode),
      city: trimmedOrNull(values.city),
      kind: values.kind === "" ? null : values.kind,
      siren: siren === "" ? null : siren,
      country: values.country,
    },
  };
}
