import { daysBetween } from "../dates/day-arithmetic";
import type { Failure, RecordRule } from "./record-check";

export const TIME_WITHOUT_DATE = "heure sans date";
export const DURATION_WITHOUT_TIME = "durée sans heure";
export const LAST_DAY_WITHOUT_DATE = "dernier jour sans date";
export const LAST_DAY_OUT_OF_BOUNDS = "dernier jour hors limites";
export const LAST_DAY_WITH_TIME = "dernier jour avec une heure";

/** A job spreads over at most this many days after its first. */
export const MAX_DAYS_SPREAD = 60;

/** The schedule of a mission input, with its fields already checked. */
export interface MissionSchedule {
  readonly scheduledOn: string | null;
  readonly startTime: string | null;
  readonly durationMinutes: number | null;
  readonly endsOn: string | null;
}

/**
 * A start time needs a date; a duration needs a start time; a last day needs
 * a date, lies from that date to 60 days after it, and excludes a start time.
 */
export const missionScheduleRule: RecordRule<MissionSchedule> = (mission) => {
  const failures: Failure[] = [];
  if (mission.startTime !== null && mission.scheduledOn === null) {
    failures.push({ field: "startTime", message: TIME_WITHOUT_DATE });
  }
  if (mission.durationMinutes !== null && mission.startTime === null) {
    failures.push({ field: "durationMinutes", message: DURATION_WITHOUT_TIME });
  }
  if (mission.endsOn !== null) {
    let message: string | null = null;
    if (mission.scheduledOn === null) message = LAST_DAY_WITHOUT_DATE;
    else {
      const spread = daysBetween(mission.scheduledOn, mission.endsOn);
      if (spread < 0 || spread > MAX_DAYS_SPREAD) message = LAST_DAY_OUT_OF_BOUNDS;
      else if (mission.startTime !== null) message = LAST_DAY_WITH_TIME;
    }
    if (message !== null) failures.push({ field: "endsOn", message });
  }
  return failures;
};
