// The identity form's rules: how it is pre-filled, checked and saved.

import { isBlank, trimWhiteSpace } from "../../../rules/fields/white-space";
import type { NafNomenclature } from "../../../rules/identifiers/activity-code";
import { LEGAL_FORMS, OTHER_LEGAL_FORM } from "../../../rules/identifiers/legal-forms";
import { isPostalCode } from "../../../rules/identifiers/postal-code";
import type { CompanyIdentity } from "../../../rules/records/company-identity";
import { identityTexts as t } from "./identity-texts";

/** The statuses of a directory lookup. */
export type LookupStatus = "FOUND" | "MASKED" | "CLOSED" | "NOT_FOUND" | "UNAVAILABLE";

/** An identity as the directory gives it: any field may be missing. */
export type ListedIdentity = { readonly [K in keyof CompanyIdentity]?: CompanyIdentity[K] | null };

/**
 * How the form was reached: without SIRET ("Je n'ai pas encore de SIRET"),
 * after a lookup that found no usable identity, or to correct the identity
 * the directory gave (from its card).
 */
export type IdentityOrigin = "noSiret" | "lookup" | "correction";

export interface IdentityFormValues {
  readonly legalName: string;
  readonly addressLine1: string;
  readonly addressLine2: string;
  readonly postalCode: string;
  readonly city: string;
  /** A legal form code of the list, or "" while none is chosen. */
  readonly legalForm: string;
}

/** What the form keeps of its pre-filling without showing it. */
export interface IdentityPrefill {
  readonly siret: string | null;
  readonly legalFormCode: string | null;
  readonly nafCode: string | null;
  readonly nafNomenclature: NafNomenclature | null;
}

export type IdentityField = keyof IdentityFormValues;

export const OTHER_LEGAL_FORM_CODE = LEGAL_FORMS.find((form) => form.label === OTHER_LEGAL_FORM)?.code ?? "0000";

const isKnownForm = (code: string) => LEGAL_FORMS.some((form) => form.code === code);

/** The legal form shown first: a known code, "Autre forme" for an unknown one, none without. */
export function legalFormChoice(code: string | null | undefined): string {
  if (!code) return "";
  return isKnownForm(code) ? code : OTHER_LEGAL_FORM_CODE;
}

export function prefilledForm(identity: ListedIdentity | null, siret: string | null) {
  const values: IdentityFormValues = {
    legalName: identity?.legalName ?? "",
    addressLine1: identity?.addressLine1 ?? "",
    addressLine2: identity?.addressLine2 ?? "",
    postalCode: identity?.postalCode ?? "",
    city: identity?.city ?? "",
    legalForm: legalFormChoice(identity?.legalFormCode),
  };
  const prefill: IdentityPrefill = {
    siret: identity?.siret ?? siret,
    legalFormCode: identity?.legalFormCode ?? null,
    nafCode: identity?.nafCode ?? null,
    nafNomenclature: identity?.nafNomenclature ?? null,
  };
  return { values, prefill };
}

/** The notice above the form: by the lookup's status, none without SIRET or for a correction. */
export function formNotice(origin: IdentityOrigin, reason: LookupStatus | null): string | null {
  if (origin !== "lookup") return null;
  switch (reason) {
    case "MASKED":
    case "UNAVAILABLE":
      return t.noticeIncomplete;
    case "CLOSED":
      return t.noticeClosed;
    case "NOT_FOUND":
      return t.noticeNotFound;
    default:
      return null;
  }
}

/** The first check "Continuer" fails, with the field it concerns. */
export function identityFormProblem(
  values: IdentityFormValues,
): { readonly field: IdentityField; readonly message: string } | null {
  const empty = (["legalName", "addressLine1", "city"] as const).find((field) => isBlank(values[field]));
  if (empty) return { field: empty, message: t.missingNameAddressCity };
  if (!isPostalCode(trimWhiteSpace(values.postalCode))) return { field: "postalCode", message: t.postalCodeDigits };
  if (values.legalForm === "") return { field: "legalForm", message: t.chooseLegalForm };
  return null;
}

/** The identity "Continuer" saves. */
export function identityToSave(
  values: IdentityFormValues,
  prefill: IdentityPrefill,
  origin: IdentityOrigin,
): CompanyIdentity {
  const complement = trimWhiteSpace(values.addressLine2);
  const keepsUnknownForm =
    values.legalForm === OTHER_LEGAL_FORM_CODE && prefill.legalFormCode !== null && !isKnownForm(prefill.legalFormCode);
  return {
    siret: origin === "noSiret" ? null : prefill.siret,
    legalName: trimWhiteSpace(values.legalName),
    addressLine1: trimWhiteSpace(values.addressLine1),
    addressLine2: complement === "" ? null : complement,
    postalCode: trimWhiteSpace(values.postalCode),
    city: trimWhiteSpace(values.city),
    legalFormCode: keepsUnknownForm ? (prefill.legalFormCode as string) : values.legalForm,
    nafCode: prefill.nafCode,
    nafNomenclature: prefill.nafCode === null ? null : prefill.nafNomenclature,
    source: origin === "correction" ? "SIRENE" : "MANUAL",
  };
}

/** The identity of the directory's card, saved as found: absent optional fields as null. */
export function identityFromCard(identity: ListedIdentity, siret: string): CompanyIdentity {
  return {
    siret: identity.siret ?? siret,
    legalName: identity.legalName ?? "",
    addressLine1: identity.addressLine1 ?? "",
    addressLine2: identity.addressLine2 ?? null,
    postalCode: identity.postalCode ?? "",
    city: identity.city ?? "",
    legalFormCode: identity.legalFormCode ?? "",
    nafCode: identity.nafCode ?? null,
    nafNomenclature: identity.nafCode ? (identity.nafNomenclature ?? null) : null,
    source: "SIRENE",
  };
}
