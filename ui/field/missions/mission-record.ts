// Missions as the service answers them, read defensively: a list may come as
// `{ missions: [...] }` or as a bare list, and a missing field reads as null.

import type { Assignee, FieldMission, Mission, MissionDraft, MissionStatus, MyReport } from "../../core/api";

export type { Assignee, FieldMission, Mission, MissionDraft, MissionStatus, MyReport };

export const MISSION_STATUSES: readonly MissionStatus[] = ["A_FAIRE", "COMMENCEE", "TERMINEE", "ANNULEE"];

type Loose = Record<string, unknown>;

const isObject = (value: unknown): value is Loose => typeof value === "object" && value !== null;
const text = (value: unknown): string | null => (typeof value === "string" ? value : null);
const whole = (value: unknown): number | null =>
  typeof value === "number" && Number.isSafeInteger(value) ? value : null;
const texts = (value: unknown): string[] =>
  Array.isArray(value) ? value.filter((v): v is string => typeof v === "string") : [];
const status = (value: unknown): MissionStatus | null =>
  MISSION_STATUSES.includes(value as MissionStatus) ? (value as MissionStatus) : null;

/** The members of a list answer: the list itself, or its member `missions`. */
function listOf(answer: unknown): unknown[] {
  if (Array.isArray(answer)) return answer;
  if (isObject(answer) && Array.isArray(answer.missions)) return answer.missions;
  return [];
}

function assigneesOf(value: unknown): Assignee[] {
  if (!Array.isArray(value)) return [];
  return value.flatMap((a) => {
    if (!isObject(a) || typeof a.id !== "string") return [];
    return [{ id: a.id, name: text(a.name) ?? "" }];
  });
}

export function readMission(value: unknown): Mission | null {
  if (!isObject(value) || typeof value.id !== "string") return null;
  const s = status(value.status);
  if (!s) return null;
  return {
    id: value.id,
    title: text(value.title) ?? "",
    status: s,
    clientId: text(value.clientId),
    clientName: text(value.clientName),
    quoteId: text(value.quoteId),
    quoteNumber: text(value.quoteNumber),
    place: text(value.place),
    contactName: text(value.contactName),
    contactPhone: text(value.contactPhone),
    scheduledOn: text(value.scheduledOn),
    startsAt: text(value.startsAt),
    startTime: text(value.startTime),
    durationMinutes: whole(value.durationMinutes),
    endsOn: text(value.endsOn),
    steps: texts(value.steps),
    instructions: text(value.instructions),
    startedAt: text(value.startedAt),
    closedAt: text(value.closedAt),
    assignees: assigneesOf(value.assignees),
    reportCount: whole(value.reportCount) ?? 0,
    toReview: value.toReview === true,
  };
}

export function readMissionList(answer: unknown): Mission[] {
  return listOf(answer).flatMap((item) => {
    const mission = readMission(item);
    return mission ? [mission] : [];
  });
}

export function readMyReport(value: unknown): MyReport | null {
  if (!isObject(value) || typeof value.id !== "string" || typeof value.capturedAt !== "string") return null;
  if (value.kind !== "PHOTO" && value.kind !== "VOCAL") return null;
  return {
    id: value.id,
    kind: value.kind,
    capturedAt: value.capturedAt,
    durationMs: whole(value.durationMs),
    receivedAt: text(value.receivedAt),
    purged: value.purged === true,
  };
}

export function readFieldMission(value: unknown): FieldMission | null {
  if (!isObject(value) || typeof value.id !== "string") return null;
  const s = status(value.status);
  if (!s) return null;
  const reports = Array.isArray(value.myReports) ? value.myReports : [];
  return {
    id: value.id,
    label: text(value.label),
    title: text(value.title) ?? "",
    status: s,
    scheduledOn: text(value.scheduledOn),
    place: text(value.place),
    contactName: text(value.contactName),
    contactPhone: text(value.contactPhone),
    steps: texts(value.steps),
    instructions: text(value.instructions),
    myReports: reports.flatMap((r) => {
      const report = readMyReport(r);
      return report ? [report] : [];
    }),
    startsAt: text(value.startsAt),
    durationMinutes: whole(value.durationMinutes),
    endsOn: text(value.endsOn),
  };
}

export function readFieldMissionList(answer: unknown): FieldMission[] {
  return listOf(answer).flatMap((item) => {
    const mission = readFieldMission(item);
    return mission ? [mission] : [];
  });
}

export function readMissionDraft(value: unknown): MissionDraft | null {
  if (!isObject(value)) return null;
  return {
    title: text(value.title),
    clientId: text(value.clientId),
    quoteId: text(value.quoteId),
    place: text(value.place),
    contactName: text(value.contactName),
    contactPhone: text(value.contactPhone),
    steps: texts(value.steps),
  };
}
