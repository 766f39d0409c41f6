import { nullable, oneOf } from "../fields/basic-kinds";
import { type FieldKind, failed, passed } from "../fields/field-check";
import { GENERIC_MESSAGES } from "../fields/generic-messages";
import { plainName } from "../fields/text-kinds";
import { trimWhiteSpace } from "../fields/white-space";
import { activityCode, type NafNomenclature, nafNomenclature } from "../identifiers/activity-code";
import { legalFormCode } from "../identifiers/legal-forms";
import { postalCode } from "../identifiers/postal-code";
import { siret } from "../identifiers/siret";
import { activityCodeWithNomenclatureRule } from "./company-rules";
import { checkRecord, type RecordCheck, type RecordDescription } from "./record-check";

export const IDENTITY_SOURCES = ["SIRENE", "MANUAL"] as const;
export type IdentitySource = (typeof IDENTITY_SOURCES)[number];

/** The company's identity, as saved from the onboarding and the company profile. */
export interface CompanyIdentity {
  /** null: no SIRET yet. */
  readonly siret: string | null;
  readonly legalName: string;
  readonly addressLine1: string;
  readonly addressLine2: string | null;
  readonly postalCode: string;
  readonly city: string;
  readonly legalFormCode: string;
  readonly nafCode: string | null;
  readonly nafNomenclature: NafNomenclature | null;
  /** Taken from the directory (`SIRENE`) or typed (`MANUAL`). */
  readonly source: IdentitySource;
}

const ADDRESS_MAX = 200;
const addressComplement = plainName(ADDRESS_MAX);

// The address complement: trimmed, at most 200, no C0 or DEL; empty means none.
const optionalAddressLine: FieldKind<string | null> = {
  check(value) {
    if (value === null || value === undefined) return passed(null);
    if (typeof value !== "string") return failed(GENERIC_MESSAGES.notText);
    return trimWhiteSpace(value) === "" ? passed(null) : addressComplement.check(value);
  },
};

export const COMPANY_IDENTITY: RecordDescription<CompanyIdentity> = {
  fields: {
    siret: nullable(siret),
    legalName: plainName(200),
    addressLine1: plainName(ADDRESS_MAX),
    addressLine2: optionalAddressLine,
    postalCode,
    city: plainName(100),
    legalFormCode,
    nafCode: nullable(activityCode),
    nafNomenclature: nullable(nafNomenclature),
    source: oneOf(IDENTITY_SOURCES),
  },
  rules: [activityCodeWithNomenclatureRule],
};

export function checkCompanyIdentity(value: unknown): RecordCheck<CompanyIdentity> {
  return checkRecord(value, COMPANY_IDENTITY);
}
