import { oneOf } from "../fields/basic-kinds";
import { clockMinutes, clockTime } from "../fields/clock-time";
import type { FieldKind } from "../fields/field-check";
import { VAT_NUMBER_MISSING } from "../identifiers/vat-number";
import { WORK_DAYS, type WorkDay } from "../vocabularies/company-habits";
import { hasDuplicate, listOf, type RecordDescription, type RecordRule, recordField, refine } from "./record-check";

export const DAY_TWICE = "jour en double";
export const END_AFTER_START = "l'heure de fin doit suivre l'heure de début";
export const ACTIVITY_CODE_WITH_NOMENCLATURE = "code d'activité et nomenclature vont ensemble";

/** Working days: at most the seven week days, none twice. */
export const workDaysField: FieldKind<WorkDay[]> = refine(listOf(oneOf(WORK_DAYS), { max: 7 }), (days) =>
  hasDuplicate(days) ? DAY_TWICE : null,
);

export interface WorkHours {
  readonly start: string;
  readonly end: string;
}

/** Working hours "HH:MM", the end after the start (failure attached to `end`). */
export const WORK_HOURS: RecordDescription<WorkHours> = {
  fields: { start: clockTime, end: clockTime },
  rules: [
    (hours) =>
      (clockMinutes(hours.end) ?? 0) > (clockMinutes(hours.start) ?? 0)
        ? []
        : [{ field: "end", message: END_AFTER_START }],
  ],
};

export const workHoursField: FieldKind<WorkHours> = recordField(WORK_HOURS);

/** A company identity carries both an activity code and its nomenclature, or neither. */
export const activityCodeWithNomenclatureRule: RecordRule<{
  readonly nafCode: string | null;
  readonly nafNomenclature: string | null;
}> = (identity) =>
  (identity.nafCode === null) === (identity.nafNomenclature === null)
    ? []
    : [{ field: "nafCode", message: ACTIVITY_CODE_WITH_NOMENCLATURE }];

/** Invoice settings that declare the VAT number confirmed must carry one. */
export const confirmedVatNumberRule: RecordRule<{
  readonly vatNumber: string | null;
  readonly vatNumberConfirmed: boolean;
}> = (settings) =>
  settings.vatNumberConfirmed && settings.vatNumber === null
    ? [{ field: "vatNumber", message: VAT_NUMBER_MISSING }]
    : [];
