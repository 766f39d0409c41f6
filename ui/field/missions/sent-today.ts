// "Envoyé aujourd'hui" on the field mission: each of the worker's reports
// captured today, then the earlier ones summed up.

import { hourText } from "../../rules/dates/date-texts";
import { instantCalendarDate, instantTime } from "../../rules/dates/instant-texts";
import type { MyReport } from "./mission-record";

export const NOTHING_YET = "Rien pour l'instant.";

/** "m:ss" of a length in milliseconds, to the nearest second. */
export function clockLength(ms: number): string {
  const seconds = Math.max(0, Math.round(ms / 1000));
  return `${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, "0")}`;
}

/** "✓ Photo 9 h 05", "✓ Vocal 0:42 · 16 h 40". */
export function sentLine(report: MyReport, zone: string): string {
  const time = hourText(instantTime(report.capturedAt, zone));
  return report.kind === "PHOTO" ? `✓ Photo ${time}` : `✓ Vocal ${clockLength(report.durationMs ?? 0)} · ${time}`;
}

/** "2 photos et 1 vocal envoyés avant"; null when nothing was sent before today. */
export function earlierSummary(photos: number, voiceNotes: number): string | null {
  const parts: string[] = [];
  if (photos > 0) parts.push(photos === 1 ? "1 photo" : `${photos} photos`);
  if (voiceNotes > 0) parts.push(voiceNotes === 1 ? "1 vocal" : `${voiceNotes} vocaux`);
  if (parts.length === 0) return null;
  const plural = photos + voiceNotes > 1 ? "s" : "";
  const participle = voiceNotes === 0 ? `envoyée${plural}` : `envoyé${plural}`;
  return `${parts.join(" et ")} ${participle} avant`;
}

export interface SentToday {
  /** Today's reports, or the one line "Rien pour l'instant.". */
  readonly lines: readonly string[];
  readonly earlier: string | null;
}

/** `today` is "AAAA-MM-JJ" in the organisation's zone. */
export function sentToday(reports: readonly MyReport[], zone: string, today: string): SentToday {
  const todays = reports.filter((r) => instantCalendarDate(r.capturedAt, zone) === today);
  const before = reports.filter((r) => instantCalendarDate(r.capturedAt, zone) !== today);
  const photos = before.filter((r) => r.kind === "PHOTO").length;
  return {
    lines: todays.length > 0 ? todays.map((r) => sentLine(r, zone)) : [NOTHING_YET],
    earlier: earlierSummary(photos, before.length - photos),
  };
}
