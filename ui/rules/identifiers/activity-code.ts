import { oneOf } from "../fields/basic-kinds";
import { type FieldKind, failed, passed } from "../fields/field-check";
import { GENERIC_MESSAGES } from "../fields/generic-messages";
import { trimWhiteSpace } from "../fields/white-space";

/** The nomenclatures of activity codes (NAF). */
export const NAF_NOMENCLATURES = ["NAFRev2", "NAF2025"] as const;
export type NafNomenclature = (typeof NAF_NOMENCLATURES)[number];

const ACTIVITY_CODE = /^([0-9]{2})\.?[0-9]{2}[A-Z]$/;

const upperAscii = (text: string): string => text.replace(/[a-z]/g, (c) => c.toUpperCase());

/** The activity code trimmed and upper-cased ("43.22A", "4322A"), or null when malformed. */
export function normalizeActivityCode(text: string): string | null {
  const code = upperAscii(trimWhiteSpace(text));
  return ACTIVITY_CODE.test(code) ? code : null;
}

/** The two-digit division of a well-formed activity code (43 for "43.22A"), or null. */
export function activityDivision(text: string): number | null {
  const code = normalizeActivityCode(text);
  return code === null ? null : Number(code.slice(0, 2));
}

/** An activity code field, stored trimmed and upper-cased. */
export const activityCode: FieldKind<string> = {
  check(value) {
    if (value === null || value === undefined) return failed(GENERIC_MESSAGES.required);
    if (typeof value !== "string") return failed(GENERIC_MESSAGES.notText);
    const code = normalizeActivityCode(value);
    return code === null ? failed(GENERIC_MESSAGES.badFormat) : passed(code);
  },
};

export const nafNomenclature: FieldKind<NafNomenclature> = oneOf(NAF_NOMENCLATURES);
