import { type FieldKind, failed, passed } from "../fields/field-check";
import { GENERIC_MESSAGES } from "../fields/generic-messages";

export const OTHER_LEGAL_FORM = "Autre forme";

/** Known legal forms, by their 4-digit code. */
export const LEGAL_FORMS: readonly { readonly code: string; readonly label: string }[] = [
  { code: "1000", label: "Entrepreneur individuel" },
  { code: "5498", label: "EURL" },
  { code: "5499", label: "SARL" },
  { code: "5710", label: "SAS" },
  { code: "5720", label: "SASU" },
  { code: "5202", label: "SNC" },
  { code: "6540", label: "SCI" },
  { code: "9220", label: "Association" },
  { code: "0000", label: OTHER_LEGAL_FORM },
];

/** The label of a legal form; "Autre forme" for any code not in the table. */
export function legalFormLabel(code: string): string {
  return LEGAL_FORMS.find((form) => form.code === code)?.label ?? OTHER_LEGAL_FORM;
}

/** A legal form code: 4 digits. */
export const legalFormCode: FieldKind<string> = {
  check(value) {
    if (value === null || value === undefined) return failed(GENERIC_MESSAGES.required);
    return typeof value === "string" && /^[0-9]{4}$/.test(value) ? passed(value) : failed(GENERIC_MESSAGES.badFormat);
  },
};
