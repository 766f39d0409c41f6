// The statuses of a mission: their labels and tones in the trade pack's
// words, the changes allowed, and where "Rouvrir" leads.

import type { MissionWording } from "../../rules/trade-packs/mission-wording";
import type { MissionStatus } from "./mission-record";

export type StatusTone = "neutral" | "pending" | "ok";

export interface StatusLabel {
  readonly text: string;
  readonly tone: StatusTone;
}

/** "À faire", "Commencé{e}", "Terminé{e}", "Annulé{e}" with their tones. */
export function statusLabel(status: MissionStatus, words: MissionWording): StatusLabel {
  switch (status) {
    case "A_FAIRE":
      return { text: "À faire", tone: "neutral" };
    case "COMMENCEE":
      return { text: words.started, tone: "pending" };
    case "TERMINEE":
      return { text: words.finished, tone: "ok" };
    case "ANNULEE":
      return { text: words.cancelled, tone: "neutral" };
  }
}

const TRANSITIONS: Readonly<Record<MissionStatus, readonly MissionStatus[]>> = {
  A_FAIRE: ["COMMENCEE", "TERMINEE", "ANNULEE"],
  COMMENCEE: ["TERMINEE", "ANNULEE"],
  TERMINEE: ["COMMENCEE"],
  ANNULEE: ["COMMENCEE", "A_FAIRE"],
};

export function canChange(from: MissionStatus, to: MissionStatus): boolean {
  return TRANSITIONS[from].includes(to);
}

export function isOpen(status: MissionStatus): boolean {
  return status === "A_FAIRE" || status === "COMMENCEE";
}

/**
 * The status "Rouvrir" gives back: a finished mission is started again; a
 * cancelled one goes back to started when it ever was, else to do. None for
 * an open mission.
 */
export function reopenTarget(mission: {
  readonly status: MissionStatus;
  readonly startedAt: string | null;
}): MissionStatus | null {
  if (mission.status === "TERMINEE") return "COMMENCEE";
  if (mission.status === "ANNULEE") return mission.startedAt ? "COMMENCEE" : "A_FAIRE";
  return null;
}

/** "Aucun envoi", "1 envoi", "{n} envois". */
export function reportCountText(count: number): string {
  if (count <= 0) return "Aucun envoi";
  return count === 1 ? "1 envoi" : `${count} envois`;
}
