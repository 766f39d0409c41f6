// The mission form as plain data: its first values (the mission, else the
// draft, with the planning's slot), what choosing a client fills in, the
// choices of hours and durations, and the mission input it sends.

import type { MissionSlot } from "../../core/api";
import { hourText } from "../../rules/dates/date-texts";
import { optionalText, textField } from "../../rules/fields/text-kinds";
import type { Mission, MissionDraft } from "./mission-record";
import { durationText } from "./schedule-texts";

export const MAX_STEPS = 12;
export const DEFAULT_DURATION = 60;
export const DURATIONS = [15, 30, 45, 60, 90, 120, 180, 240, 300, 360, 480] as const;

/** The field kinds of the form, with the limits of the mission input. */
export const missionFields = {
  title: textField(1, 120),
  place: optionalText(300, { multiline: true }),
  contactName: optionalText(80),
  contactPhone: optionalText(20),
  step: textField(1, 120),
  instructions: optionalText(1000, { multiline: true }),
} as const;

export interface MissionFormValues {
  readonly title: string;
  readonly clientId: string;
  readonly place: string;
  readonly contactName: string;
  readonly contactPhone: string;
  readonly scheduledOn: string;
  readonly startTime: string;
  readonly durationMinutes: number;
  readonly endsOn: string;
  readonly steps: readonly string[];
  readonly instructions: string;
  readonly assignees: readonly string[];
}

/** What the form sends to `createMission` and `updateMission`. */
export interface MissionInput {
  readonly title: string;
  readonly clientId: string | null;
  readonly quoteId: string | null;
  readonly place: string | null;
  readonly contactName: string | null;
  readonly contactPhone: string | null;
  readonly scheduledOn: string | null;
  readonly startTime: string | null;
  readonly durationMinutes: number | null;
  readonly endsOn: string | null;
  readonly steps: readonly string[];
  readonly instructions: string | null;
  readonly assignees: readonly string[];
}

export interface FormOpening {
  readonly mission?: Mission | null;
  readonly draft?: MissionDraft | null;
  readonly slot?: MissionSlot | null;
}

const orEmpty = (value: string | null | undefined) => value ?? "";
const withOneStep = (steps: readonly string[]) => (steps.length > 0 ? [...steps] : [""]);

export function initialValues({ mission, draft, slot }: FormOpening): MissionFormValues {
  if (mission) {
    return {
      title: mission.title,
      clientId: orEmpty(mission.clientId),
      place: orEmpty(mission.place),
      contactName: orEmpty(mission.contactName),
      contactPhone: orEmpty(mission.contactPhone),
      scheduledOn: orEmpty(mission.scheduledOn),
      startTime: orEmpty(mission.startTime),
      durationMinutes: mission.durationMinutes ?? DEFAULT_DURATION,
      endsOn: orEmpty(mission.endsOn),
      steps: withOneStep(mission.steps),
      instructions: orEmpty(mission.instructions),
      assignees: mission.assignees.map((a) => a.id),
    };
  }
  return {
    title: orEmpty(draft?.title),
    clientId: orEmpty(draft?.clientId),
    place: orEmpty(draft?.place),
    contactName: orEmpty(draft?.contactName),
    contactPhone: orEmpty(draft?.contactPhone),
    scheduledOn: orEmpty(slot?.date),
    startTime: orEmpty(slot?.time),
    durationMinutes: slot?.durationMinutes ?? DEFAULT_DURATION,
    endsOn: "",
    steps: withOneStep(draft?.steps ?? []),
    instructions: "",
    assignees: [],
  };
}

/** The quote the mission comes from: the mission's, else the draft's. */
export function quoteOf({ mission, draft }: FormOpening): string | null {
  return mission?.quoteId ?? draft?.quoteId ?? null;
}

const trimmedOrNull = (value: string): string | null => {
  const trimmed = value.trim();
  return trimmed === "" ? null : trimmed;
};

/**
 * The mission input: texts trimmed (empty ones null); the hour and duration
 * only with a date and an hour; the last day only with a date and no hour,
 * when it differs from the date; the empty steps dropped.
 */
export function formToInput(values: MissionFormValues, quoteId: string | null): MissionInput {
  const date = values.scheduledOn === "" ? null : values.scheduledOn;
  const timed = date !== null && values.startTime !== "";
  const lastDay = date !== null && !timed && values.endsOn !== "" && values.endsOn !== date ? values.endsOn : null;
  return {
    title: values.title.trim(),
    clientId: values.clientId === "" ? null : values.clientId,
    quoteId,
    place: trimmedOrNull(values.place),
    contactName: trimmedOrNull(values.contactName),
    contactPhone: trimmedOrNull(values.contactPhone),
    scheduledOn: date,
    startTime: timed ? values.startTime : null,
    durationMinutes: timed ? values.durationMinutes : null,
    endsOn: lastDay,
    steps: values.steps.map((s) => s.trim()).filter((s) => s !== ""),
    instructions: trimmedOrNull(values.instructions),
    assignees: [...values.assignees],
  };
}

/** What a client gives the form: its address, name and phone. */
export interface ClientContact {
  readonly name: string;
  readonly phone: string | null;
  readonly addressLine1: string | null;
  readonly addressLine2: string | null;
  readonly postalCode: string | null;
  readonly city: string | null;
}

/** "14 rue X, Bâtiment B, 69002 Lyon": the address lines, then the postal code and the town. */
export function clientAddress(c: ClientContact): string {
  const lines = [c.addressLine1, c.addressLine2].filter((p): p is string => !!p && p.trim() !== "").join(", ");
  const town = [c.postalCode, c.city].filter((p): p is string => !!p && p.trim() !== "").join(" ");
  return [lines, town].filter((p) => p !== "").join(", ");
}

/** Choosing a client fills the place, the contact and the phone, each only while still empty. */
export function fillFromClient(values: MissionFormValues, client: ClientContact): MissionFormValues {
  const empty = (v: string) => v.trim() === "";
  return {
    ...values,
    place: empty(values.place) ? clientAddress(client) : values.place,
    contactName: empty(values.contactName) ? client.name : values.contactName,
    contactPhone: empty(values.contactPhone) ? (client.phone ?? "") : values.contactPhone,
  };
}

/** The durations offered, with the current one, ascending: value and label ("1 h 30"). */
export function durationChoices(current: number): { value: number; label: string }[] {
  const values = [...new Set<number>([...DURATIONS, current])].sort((a, b) => a - b);
  return values.map((value) => ({ value, label: durationText(value) }));
}

/** The hours offered, a quarter of an hour apart, with the current one when it falls between. */
export function timeChoices(current: string): { value: string; label: string }[] {
  const times: string[] = [];
  for (let minutes = 0; minutes < 24 * 60; minutes += 15) {
    times.push(`${String(Math.floor(minutes / 60)).padStart(2, "0")}:${String(minutes % 60).padStart(2, "0")}`);
  }
  if (current !== "" && !times.includes(current)) times.push(current);
  return times.sort().map((value) => ({ value, label: hourText(value) }));
}

/** Removing a step; the only step becomes empty instead. */
export function withoutStep(steps: readonly string[], index: number): string[] {
  const rest = steps.filter((_, i) => i !== index);
  return rest.length > 0 ? rest : [""];
}
