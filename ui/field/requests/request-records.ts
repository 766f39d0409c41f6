// The records of the requests inbox as the service sends them, read
// defensively: a member of the wrong type reads as absent.

export type RequestSource = "LIEN" | "EMAIL" | "COLLE";
export type RequestStatus = "NOUVELLE" | "A_TRAITER" | "TRAITEE" | "IGNOREE";
export type ReadingState = "A_LIRE" | "EN_COURS" | "LUE" | "A_LIRE_VOUS_MEME" | "INDESIRABLE";
export type Light = "VERT" | "ORANGE" | "ROUGE";

export interface RequestSummary {
  readonly id: string;
  readonly source: RequestSource;
  readonly receivedAt: string;
  readonly timeZone: string;
  readonly name: string | null;
  readonly summary: string;
  readonly status: RequestStatus;
  readonly readingState: ReadingState;
  readonly light: Light | null;
  readonly attachmentsCount: number;
}

export interface Slot {
  readonly date: string;
  readonly debut: string;
  readonly fin: string;
  readonly jours?: number | null;
  readonly startsAt?: string;
  readonly endsAt?: string;
}

export interface DetailLine {
  readonly itemId: string | null;
  readonly label: string;
  readonly qtyMilli: number | null;
  readonly unit: string | null;
}

export interface ReadingDetail {
  readonly reason: string | null;
  readonly lines: readonly DetailLine[];
  readonly missing: readonly string[];
  readonly restockKnown: boolean;
  readonly slot: Slot | null;
  readonly staleAgenda: { readonly label: string; readonly since: string } | null;
  readonly question: string | null;
}

export interface Contact {
  readonly name: string | null;
  readonly email: string | null;
  readonly phone: string | null;
  readonly address: string | null;
}

export interface FormItem {
  readonly label: string;
  readonly qty: string;
  readonly unit: string | null;
}

export interface Wished {
  readonly kind: string;
  readonly date: string | null;
}

export interface RequestRecord {
  readonly id: string;
  readonly source: RequestSource;
  readonly receivedAt: string;
  readonly timeZone: string;
  readonly status: RequestStatus;
  readonly readingState: ReadingState;
  readonly light: Light | null;
  readonly attachmentsCount: number;
  readonly contact: Contact;
  readonly contactConfirmed: boolean;
  readonly wanted: string;
  readonly formItems: readonly FormItem[];
  readonly wished: Wished;
  readonly detail: ReadingDetail | null;
  readonly quoteId: string | null;
  readonly clientId: string | null;
  readonly clientName: string | null;
}

export interface ReplyDraft {
  readonly kind: "CRENEAU" | "QUESTION" | "MERCI";
  readonly to: string;
  readonly toName: string | null;
  readonly subject: string;
  readonly text: string;
  readonly slot: Slot | null;
}

export interface InboundRecord {
  readonly address: string | null;
  readonly available: boolean;
  readonly senders: readonly string[];
}

export interface LinkRecord {
  readonly url: string | null;
  readonly active: boolean;
  readonly available: boolean;
}

type Raw = Record<string, unknown>;

const object = (value: unknown): Raw => (value !== null && typeof value === "object" ? (value as Raw) : {});
const text = (value: unknown): string | null => (typeof value === "string" ? value : null);
const number = (value: unknown): number | null => (typeof value === "number" && Number.isFinite(value) ? value : null);
const list = (value: unknown): readonly unknown[] => (Array.isArray(value) ? value : []);

function oneOf<T extends string>(value: unknown, allowed: readonly T[], fallback: T): T {
  return typeof value === "string" && (allowed as readonly string[]).includes(value) ? (value as T) : fallback;
}
function lightOf(value: unknown): Light | null {
  return value === "VERT" || value === "ORANGE" || value === "ROUGE" ? value : null;
}

const SOURCES: readonly RequestSource[] = ["LIEN", "EMAIL", "COLLE"];
const STATUSES: readonly RequestStatus[] = ["NOUVELLE", "A_TRAITER", "TRAITEE", "IGNOREE"];
const READINGS: readonly ReadingState[] = ["A_LIRE", "EN_COURS", "LUE", "A_LIRE_VOUS_MEME", "INDESIRABLE"];

export function readSlot(value: unknown): Slot | null {
  const raw = object(value);
  const date = text(raw.date);
  const debut = text(raw.debut);
  const fin = text(raw.fin);
  if (!date || !debut || !fin) return null;
  return {
    date,
    debut,
    fin,
    jours: number(raw.jours),
    startsAt: text(raw.startsAt) ?? undefined,
    endsAt: text(raw.endsAt) ?? undefined,
  };
}

/** The list travels in an object (`requests`), or as a bare list. */
export function readSummaries(answer: unknown): RequestSummary[] {
  const items = Array.isArray(answer) ? answer : list(object(answer).requests);
  return items.flatMap((item) => {
    const raw = object(item);
    const id = text(raw.id);
    if (!id) return [];
    return [
      {
        id,
        source: oneOf(raw.source, SOURCES, "COLLE"),
        receivedAt: text(raw.receivedAt) ?? "",
        timeZone: text(raw.timeZone) ?? "Europe/Paris",
        name: text(raw.name),
        summary: text(raw.summary) ?? "",
        status: oneOf(raw.status, STATUSES, "A_TRAITER"),
        readingState: oneOf(raw.readingState, READINGS, "EN_COURS"),
        light: lightOf(raw.light),
        attachmentsCount: number(raw.attachmentsCount) ?? 0,
      },
    ];
  });
}

function readDetail(value: unknown): ReadingDetail | null {
  if (value === null || typeof value !== "object") return null;
  const raw = object(value);
  const stale = object(raw.staleAgenda);
  return {
    reason: text(raw.reason),
    lines: list(raw.lines).map((line) => {
      const l = object(line);
      return { itemId: text(l.itemId), label: text(l.label) ?? "", qtyMilli: number(l.qtyMilli), unit: text(l.unit) };
    }),
    missing: list(raw.missing).filter((m): m is string => typeof m === "string"),
    restockKnown: raw.restockKnown === true,
    slot: readSlot(raw.slot),
    staleAgenda: text(stale.label) !== null ? { label: text(stale.label) ?? "", since: text(stale.since) ?? "" } : null,
    question: text(raw.question),
  };
}

export function readRequest(answer: unknown): RequestRecord {
  const raw = object(answer);
  const contact = object(raw.contact);
  const wished = object(raw.wished);
  return {
    id: text(raw.id) ?? "",
    source: oneOf(raw.source, SOURCES, "COLLE"),
    receivedAt: text(raw.receivedAt) ?? "",
    timeZone: text(raw.timeZone) ?? "Europe/Paris",
    status: oneOf(raw.status, STATUSES, "A_TRAITER"),
    readingState: oneOf(raw.readingState, READINGS, "EN_COURS"),
    light: lightOf(raw.light),
    attachmentsCount: number(raw.attachmentsCount) ?? 0,
    contact: {
      name: text(contact.name),
      email: text(contact.email),
      phone: text(contact.phone),
      address: text(contact.address),
    },
    contactConfirmed: raw.contactConfirmed === true,
    wanted: text(raw.wanted) ?? "",
    formItems: list(raw.formItems).map((item) => {
      const i = object(item);
      return { label: text(i.label) ?? "", qty: text(i.qty) ?? "", unit: text(i.unit) };
    }),
    wished: { kind: text(wished.kind) ?? "ASAP", date: text(wished.date) },
    detail: readDetail(raw.detail),
    quoteId: text(raw.quoteId),
    clientId: text(raw.clientId),
    clientName: text(raw.clientName),
  };
}

export function readDraft(answer: unknown): ReplyDraft {
  const raw = object(answer);
  return {
    kind: oneOf(raw.kind, ["CRENEAU", "QUESTION", "MERCI"] as const, "MERCI"),
    to: text(raw.to) ?? "",
    toName: text(raw.toName),
    subject: text(raw.subject) ?? "",
    text: text(raw.text) ?? "",
    slot: readSlot(raw.slot),
  };
}

export function readInbound(answer: unknown): InboundRecord {
  const raw = object(answer);
  return {
    address: text(raw.address),
    available: raw.available === true,
    senders: list(raw.senders).filter((s): s is string => typeof s === "string"),
  };
}

export function readLink(answer: unknown): LinkRecord {
  const raw = object(answer);
  return { url: text(raw.url), active: raw.active === true, available: raw.available === true };
}

export function readActionId(answer: unknown): string {
  return text(object(answer).actionId) ?? "";
}
