import { nullable, oneOf } from "../fields/basic-kinds";
import { optionalEmailAddress } from "../fields/email-address";
import { optionalText, textField } from "../fields/text-kinds";
import { countryCode } from "../identifiers/country-code";
import { optionalSiren } from "../identifiers/siren";
import { checkRecord, type RecordCheck, type RecordDescription } from "./record-check";

export const CLIENT_KINDS = ["PARTICULIER", "PROFESSIONNEL"] as const;
export type ClientKind = (typeof CLIENT_KINDS)[number];

export const SIREN_PROFESSIONAL_ONLY = "SIREN réservé à un client professionnel";

/** What a view sends to create or change a client. */
export interface ClientInput {
  readonly name: string;
  /** Lower-case. */
  readonly email: string | null;
  readonly phone: string | null;
  readonly addressLine1: string | null;
  readonly addressLine2: string | null;
  /** No digit rule: foreign addresses. */
  readonly postalCode: string | null;
  readonly city: string | null;
  /** null: not yet said. */
  readonly kind: ClientKind | null;
  /** 9 digits, professional clients only. */
  readonly siren: string | null;
  /** Two capital letters. */
  readonly country: string;
}

/** A client as the service returns it (embedded as `client` in quotes, invoices and overviews). */
export interface Client extends ClientInput {
  readonly id: string;
  /** Kept but no longer offered for new work. */
  readonly archived: boolean;
  /** Set once the client is anonymised; such a client never changes again. */
  readonly anonymizedAt: string | null;
}

export const CLIENT_INPUT: RecordDescription<ClientInput> = {
  fields: {
    name: textField(1, 120),
    email: optionalEmailAddress,
    phone: optionalText(20),
    addressLine1: optionalText(120),
    addressLine2: optionalText(120),
    postalCode: optionalText(10),
    city: optionalText(80),
    kind: nullable(oneOf(CLIENT_KINDS)),
    siren: optionalSiren,
    country: countryCode,
  },
  defaults: { kind: null, country: "FR" },
  rules: [
    (client) =>
      client.siren !== null && client.kind !== "PROFESSIONNEL"
        ? [{ field: "siren", message: SIREN_PROFESSIONAL_ONLY }]
        : [],
  ],
};

/** Checks a client before it is created or changed. */
export function checkClientInput(value: unknown): RecordCheck<ClientInput> {
  return checkRecord(value, CLIENT_INPUT);
}
