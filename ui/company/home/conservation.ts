// Files due for erasure: the notices of `conservation`, the description of
// each line (in the trade pack's words, with their number and gender), the
// CONSERVATION card of a notice and the closing sentence of "Ce qui sera
// effacé".

import type { HomeTarget } from "../../core/frame/home-targets";
import { dayAndMonth } from "../../rules/dates/date-texts";
import { missionWording } from "../../rules/trade-packs/mission-wording";
import type { TradePack } from "../../rules/trade-packs/trade-packs";
import { type HomeCard, text } from "./home-card";

export type LineKind = "PHOTOS" | "VOCAUX" | "DOSSIER" | "DOCUMENT";

export interface NoticeLine {
  readonly kind: LineKind;
  /** The job (photos, voice notes), the folder or the document. */
  readonly id: string;
  readonly label: string;
  readonly count: number | null;
}

export interface ConservationNotice {
  readonly id: string;
  /** "AAAA-MM-JJ". */
  readonly purgeOn: string;
  readonly lines: readonly NoticeLine[];
}

const LINE_KINDS: readonly string[] = ["PHOTOS", "VOCAUX", "DOSSIER", "DOCUMENT"];

type Loose = Record<string, unknown>;
const isObject = (value: unknown): value is Loose => typeof value === "object" && value !== null;

function readLine(value: unknown): NoticeLine | null {
  if (!isObject(value) || !LINE_KINDS.includes(value.kind as string)) return null;
  if (typeof value.id !== "string" || typeof value.label !== "string") return null;
  const count = Number.isSafeInteger(value.count) ? (value.count as number) : null;
  return { kind: value.kind as LineKind, id: value.id, label: value.label, count };
}

/** The notices of an answer (a list, or an object with `notices`). */
export function readNotices(value: unknown): ConservationNotice[] {
  const list = Array.isArray(value) ? value : isObject(value) && Array.isArray(value.notices) ? value.notices : [];
  const notices: ConservationNotice[] = [];
  for (const item of list) {
    if (!isObject(item) || typeof item.id !== "string" || typeof item.purgeOn !== "string") continue;
    const lines = Array.isArray(item.lines) ? item.lines.map(readLine) : [];
    notices.push({
      id: item.id,
      purgeOn: item.purgeOn,
      lines: lines.filter((line): line is NoticeLine => line !== null),
    });
  }
  return notices;
}

export interface LineDescription {
  readonly text: string;
  readonly plural: boolean;
  readonly feminine: boolean;
}

const isMediaLine = (line: NoticeLine): boolean => line.kind === "PHOTOS" || line.kind === "VOCAUX";

/** "14 photos du chantier « Salle de bains »", "Les fichiers du dossier « Aide »"… */
export function describeLine(line: NoticeLine, pack: TradePack | null): LineDescription {
  const job = missionWording(pack).ofThe;
  const count = line.count ?? 0;
  switch (line.kind) {
    case "PHOTOS":
      return {
        text: `${count} photo${count > 1 ? "s" : ""} ${job} « ${line.label} »`,
        plural: count > 1,
        feminine: true,
      };
    case "VOCAUX":
      return {
        text: `${count} ${count > 1 ? "vocaux" : "vocal"} ${job} « ${line.label} »`,
        plural: count > 1,
        feminine: false,
      };
    case "DOSSIER":
      return { text: `Les fichiers du dossier « ${line.label} »`, plural: true, feminine: false };
    case "DOCUMENT":
      return { text: `Le document signé « ${line.label} »`, plural: false, feminine: false };
  }
}

/** "1er mars": the erasure date without the year. */
export const erasureDate = (purgeOn: string): string => dayAndMonth(purgeOn);

export const KEEP_THEM = "Pour les garder, enregistrez-les sur votre ordinateur avant cette date.";

function noticeTitle(notice: ConservationNotice, pack: TradePack | null): string {
  const date = erasureDate(notice.purgeOn);
  const only = notice.lines.length === 1 ? notice.lines[0] : undefined;
  if (!only) return `${notice.lines.length} éléments anciens seront effacés le ${date}.`;
  const line = describeLine(only, pack);
  const verb = line.plural ? "seront" : "sera";
  return `${line.text} ${verb} effacé${line.feminine ? "e" : ""}${line.plural ? "s" : ""} le ${date}.`;
}

/** A card of one line of photos or voice notes opens that job, of one folder that folder; else the list. */
function noticeTarget(notice: ConservationNotice): HomeTarget {
  const only = notice.lines.length === 1 ? notice.lines[0] : undefined;
  if (only && isMediaLine(only)) return { screen: "mission", id: only.id };
  if (only?.kind === "DOSSIER") return { screen: "dossier", id: only.id };
  return { screen: "a-effacer" };
}

/** One CONSERVATION card per notice that has a line. */
export function conservationCards(notices: readonly ConservationNotice[], pack: TradePack | null): HomeCard[] {
  return notices
    .filter((notice) => notice.lines.length > 0)
    .map((notice) => ({
      family: "CONSERVATION",
      subjects: [`avis:${notice.id}`],
      tone: "pending",
      hideable: true,
      title: [text(noticeTitle(notice, pack))],
      text: KEEP_THEM,
      action: { label: "Voir", target: noticeTarget(notice) },
      many: {
        title: [text("Des fichiers anciens seront bientôt effacés.")],
        text: KEEP_THEM,
        action: { label: "Voir", target: { screen: "a-effacer" } },
      },
    }));
}

/** The last sentence of "Ce qui sera effacé": ", ou rouvrez le chantier concerné." when photos or voice notes are due. */
export function closingSentence(notices: readonly ConservationNotice[], pack: TradePack | null): string {
  const keep = "Pour les garder, enregistrez-les sur votre ordinateur avant cette date";
  const media = notices.some((notice) => notice.lines.some(isMediaLine));
  if (!media) return `${keep}.`;
  const words = missionWording(pack);
  return `${keep}, ou rouvrez ${words.definite} ${words.feminine ? "concernée" : "concerné"}.`;
}
