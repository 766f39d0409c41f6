// The texts the screens show about the store's drafts and reports.
import { GIVEN_UP_PROBLEM } from "./constants";
import { ABANDONED_PROBLEM } from "./draft-rules";
import type { LocalDraft, OutboxEntry, ReportKind } from "./records";
import { isStoreFull } from "./store-errors";

/** Status line of a local draft (quotes list and editor); null when there is none to show. */
export function draftStatusLine(draft: Pick<LocalDraft, "state" | "problem" | "copyOf" | "dirty">): string | null {
  if (draft.state === "PAS_ENREGISTRE") {
    switch (draft.problem) {
      case ABANDONED_PROBLEM:
        return "Pas enregistré — ce brouillon avait été abandonné";
      case "CLIENT_INTROUVABLE":
        return "Pas enregistré — ce client n'existe plus, choisissez-en un autre";
      case "ARTICLE_INTROUVABLE":
        return "Pas enregistré — un article n'existe plus dans votre catalogue";
      case GIVEN_UP_PROBLEM:
        return "Toujours pas parti : vérifiez votre réseau";
      default:
        return "Pas enregistré — vérifiez ce brouillon";
    }
  }
  if (draft.copyOf !== null && draft.problem === "VERSION_PLUS_RECENTE") {
    return "Copie faite hors ligne — une version plus récente existait";
  }
  if (draft.copyOf !== null && draft.problem === "PAS_UN_BROUILLON") {
    return "Ce devis a été signé entre-temps : vos changements sont dans cette copie";
  }
  if (draft.dirty) return "Enregistré sur l'appareil — sera envoyé au retour du réseau";
  return null;
}

export const REPORT_KIND_LABELS: Readonly<Record<ReportKind, string>> = { PHOTO: "Photo", VOCAL: "Vocal" };
export const RETRY_REPORT_LABEL = "Réessayer";
export const REMOVE_REPORT_LABEL = "Supprimer";
/** The mission's closed notice without a trade pack; the views pass the pack's own. */
export const DEFAULT_CLOSED_NOTICE = "Cette mission n'est plus ouverte.";

/** A sentence turned into the end of another: first letter in lower case, final full stop removed. */
function asClause(sentence: string): string {
  const trimmed = sentence.endsWith(".") ? sentence.slice(0, -1) : sentence;
  return trimmed.charAt(0).toLocaleLowerCase("fr-FR") + trimmed.slice(1);
}

/** Why a report was given up (`PAS_ENVOYE`), shown after its kind and " · ". */
export function givenUpReportReason(problem: string | null, closedNotice: string = DEFAULT_CLOSED_NOTICE): string {
  switch (problem) {
    case "FERMEE":
    case "INTROUVABLE":
      return `Pas envoyé — ${asClause(closedNotice)}`;
    case "TROP_ANCIENNE":
      return "Pas envoyé — trop ancienne pour être envoyée";
    case "HEURE_FUTURE":
      return "Pas envoyé — l'heure du téléphone est fausse";
    case "CONFLIT":
      return "Pas envoyé — déjà reçu avec un autre contenu";
    case GIVEN_UP_PROBLEM:
      return "Toujours pas parti : prévenez votre responsable";
    default:
      return "Pas envoyé — ce fichier n'a pas pu être envoyé";
  }
}

/** The whole line of a report given up: "Photo" or "Vocal", " · ", then the reason. */
export function givenUpReportLine(
  entry: Pick<OutboxEntry, "kind" | "problem">,
  closedNotice: string = DEFAULT_CLOSED_NOTICE,
): string {
  return `${REPORT_KIND_LABELS[entry.kind]} · ${givenUpReportReason(entry.problem, closedNotice)}`;
}

export const DRAFTS_FULL_MESSAGE =
  "Trop de brouillons pas encore envoyés : retrouvez du réseau avant d'en faire d'autres.";
export const DRAFT_NOT_KEPT_MESSAGE = "Ce brouillon n'a pas pu être gardé sur l'appareil.";
export const QUOTES_VOLATILE_NOTICE =
  "Hors-ligne indisponible sur cet appareil : sans réseau, un brouillon n'est gardé que tant que l'application reste ouverte.";
export const OUTBOX_FULL_MESSAGE = "Trop d'envois en attente : retrouvez du réseau avant d'en prendre d'autres.";
export const CAPTURE_NOT_KEPT_MESSAGE = "Cette prise n'a pas pu être gardée sur le téléphone, reprenez-la.";
export const CAPTURE_VOLATILE_NOTICE =
  "Hors-ligne indisponible sur cet appareil : gardez l'application ouverte jusqu'à l'envoi.";
export const STALE_REPORTS_NOTICE =
  "Des envois attendent depuis plus d'un jour : retrouvez du réseau pour qu'ils partent.";

/** The quote editor's warning when saving a draft failed. */
export function draftSaveFailureMessage(failure: unknown): string {
  return isStoreFull(failure) ? DRAFTS_FULL_MESSAGE : DRAFT_NOT_KEPT_MESSAGE;
}

/** The field capture's warning when keeping a capture failed. */
export function captureFailureMessage(failure: unknown): string {
  return isStoreFull(failure) ? OUTBOX_FULL_MESSAGE : CAPTURE_NOT_KEPT_MESSAGE;
}

const DAY_MS = 86_400_000;

function waitingForMission(entries: readonly OutboxEntry[], missionId: string): OutboxEntry[] {
  return entries.filter(
    (entry) => entry.missionId === missionId && (entry.state === "A_ENVOYER" || entry.state === "ENVOI"),
  );
}

/** "En attente de réseau ({n})" for the mission's reports waiting to leave; null when none. */
export function waitingForNetworkText(entries: readonly OutboxEntry[], missionId: string): string | null {
  const n = waitingForMission(entries, missionId).length;
  return n > 0 ? `En attente de réseau (${n})` : null;
}

/** The notice when one of the mission's waiting reports was captured more than 24 hours ago; null otherwise. */
export function staleReportsNotice(entries: readonly OutboxEntry[], missionId: string, now: number): string | null {
  return waitingForMission(entries, missionId).some((entry) => now - entry.capturedAtLocal > DAY_MS)
    ? STALE_REPORTS_NOTICE
    : null;
}

/** "Hors connexion — dernières infos du {time}", the time as "HH:MM" in the organisation's time zone. */
export function offlineSinceText(fetchedAt: number, timeZone = "Europe/Paris"): string {
  const parts = new Intl.DateTimeFormat("fr-FR", {
    hour: "2-digit",
    minute: "2-digit",
    hourCycle: "h23",
    timeZone,
  }).formatToParts(new Date(fetchedAt));
  const part = (type: string) => parts.find((p) => p.type === type)?.value ?? "00";
  return `Hors connexion — dernières infos du ${part("hour")}:${part("minute")}`;
}
