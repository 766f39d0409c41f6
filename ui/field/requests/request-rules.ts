// The rules of the requests' screens, as pure functions: labels, sentences,
// the next step towards the customer and the buttons it decides.

import { quantityWithUnit } from "../../rules/amounts/quantities";
import { isUnit } from "../../rules/amounts/units";
import { longDay, slotText } from "../../rules/dates/date-texts";
import type { DetailLine, Light, ReadingDetail, ReadingState, RequestRecord, Slot, Wished } from "./request-records";
import { requestTexts as t } from "./request-texts";

export type Tone = "neutral" | "pending" | "ok";

export interface Labelled {
  readonly text: string;
  readonly tone: Tone;
}

export function statusLabel(readingState: ReadingState, light: Light | null): Labelled {
  if (readingState === "INDESIRABLE") return { text: "Probablement indésirable", tone: "neutral" };
  if (readingState === "A_LIRE_VOUS_MEME") return { text: "À lire vous-même", tone: "pending" };
  if (light === "VERT") return { text: "Prête", tone: "ok" };
  if (light === "ORANGE") return { text: "Avec délai", tone: "pending" };
  if (light === "ROUGE") return { text: "À préciser", tone: "pending" };
  return { text: "Lecture en cours", tone: "neutral" };
}

export function slotWords(slot: Slot): string {
  return slotText(slot.date, slot.debut, slot.fin, slot.jours);
}

/** The readiness sentence, in the status tone; none without a light and a detail. */
export function readinessSentence(light: Light | null, detail: ReadingDetail | null): string | null {
  if (!light || !detail) return null;
  const s = detail.slot ? ` · créneau proposé ${slotWords(detail.slot)}` : "";
  const m = detail.missing.length > 0 ? ` : ${detail.missing.join(", ")}` : "";
  if (light === "VERT") return `Devis prêt à préparer${s}`;
  if (light === "ORANGE") {
    if (detail.reason === "STOCK")
      return detail.restockKnown ? `À commander${m}${s}` : `À commander, délai inconnu${m}`;
    if (detail.reason === "PLANNING") {
      return detail.slot
        ? `Pas de place dans la période demandée · premier créneau libre ${slotWords(detail.slot)}`
        : "Pas de place dans les 4 prochains mois";
    }
    return "Indiquez vos jours et horaires dans les réglages du planning pour proposer un créneau";
  }
  if (detail.reason === "NON_RELIE") return "Une partie de la demande ne correspond à rien dans votre catalogue";
  if (detail.reason === "QUANTITE") return "Quantité à préciser";
  if (detail.reason === "VIDE") return "Rien de précis n'est demandé";
  return "Demande à préciser";
}

export function wishedText(wished: Wished): string {
  if (wished.kind === "SEMAINE") return "Cette semaine";
  if (wished.kind === "MOIS") return "Ce mois-ci";
  if (wished.kind === "DATE" && wished.date) return `Le ${longDay(wished.date)}`;
  return "Dès que possible";
}

export type NextStep =
  | { readonly kind: "none" }
  | { readonly kind: "question" }
  | { readonly kind: "reply" }
  | { readonly kind: "checkEmail" }
  | { readonly kind: "call"; readonly phone: string };

export function nextStep(request: RequestRecord): NextStep {
  const state = request.readingState;
  if (state === "A_LIRE" || state === "EN_COURS" || state === "INDESIRABLE") return { kind: "none" };
  if (request.contact.email) {
    if (!request.contactConfirmed) return { kind: "checkEmail" };
    return request.light === "ROUGE" ? { kind: "question" } : { kind: "reply" };
  }
  if (request.contact.phone) return { kind: "call", phone: request.contact.phone };
  return { kind: "none" };
}

export function readyToQuote(request: RequestRecord): boolean {
  return (
    request.quoteId === null &&
    (request.light === "VERT" || request.light === "ORANGE") &&
    request.readingState === "LUE"
  );
}

export function quotePossibleAnyway(request: RequestRecord): boolean {
  return (
    request.quoteId === null &&
    !readyToQuote(request) &&
    request.readingState !== "A_LIRE" &&
    request.readingState !== "EN_COURS"
  );
}

export function questionFirst(request: RequestRecord): boolean {
  return (
    nextStep(request).kind === "question" &&
    request.quoteId === null &&
    request.readingState !== "A_LIRE_VOUS_MEME" &&
    !readyToQuote(request)
  );
}

export type Primary = "saveContact" | "openQuote" | "readWithAssistant" | "prepareQuote" | "askQuestion";

/** The primary button: the first rule that applies, or none. */
export function primaryButton(request: RequestRecord, contactFormOpen: boolean): Primary | null {
  if (contactFormOpen) return "saveContact";
  if (request.quoteId !== null) return "openQuote";
  if (request.readingState === "A_LIRE_VOUS_MEME") return "readWithAssistant";
  if (readyToQuote(request)) return "prepareQuote";
  if (questionFirst(request)) return "askQuestion";
  return null;
}

export type Secondary =
  | { readonly kind: "reply"; readonly label: string; readonly checkFirst: boolean }
  | { readonly kind: "call"; readonly phone: string }
  | { readonly kind: "prepareQuote" }
  | { readonly kind: "checkContact" }
  | { readonly kind: "createClient" }
  | { readonly kind: "reopen" }
  | { readonly kind: "ignore" };

/** The secondary buttons in their order, "Retour" aside. */
export function secondaryButtons(request: RequestRecord): Secondary[] {
  const buttons: Secondary[] = [];
  const step = nextStep(request);
  if (step.kind === "reply") buttons.push({ kind: "reply", label: t.reply, checkFirst: false });
  if (step.kind === "question" && !questionFirst(request)) {
    buttons.push({ kind: "reply", label: t.askQuestion, checkFirst: false });
  }
  if (step.kind === "checkEmail") {
    buttons.push({ kind: "reply", label: request.light === "ROUGE" ? t.askQuestion : t.reply, checkFirst: true });
  }
  if (step.kind === "call") buttons.push({ kind: "call", phone: step.phone });
  if (quotePossibleAnyway(request)) buttons.push({ kind: "prepareQuote" });
  buttons.push({ kind: "checkContact" });
  if (request.clientId === null && request.contactConfirmed) buttons.push({ kind: "createClient" });
  if (request.status === "IGNOREE") buttons.push({ kind: "reopen" });
  else if (request.status !== "TRAITEE") buttons.push({ kind: "ignore" });
  return buttons;
}

/** The number of a telephone link: only the digits and "+" of the phone. */
export function telNumber(phone: string): string {
  return phone.replace(/[^0-9+]/g, "");
}

/** The quantity of a detail line, or "quantité à préciser". */
export function lineQuantity(line: DetailLine): string {
  if (line.qtyMilli !== null && isUnit(line.unit)) {
    return quantityWithUnit(line.qtyMilli, line.unit);
  }
  return t.quantityUnknown;
}

export type SendersCheck = { readonly senders: string[] } | { readonly error: string };

const SENDER = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

/** The three sender fields trimmed, lowered, empty ones dropped, duplicates removed. */
export function cleanSenders(fields: readonly string[]): SendersCheck {
  const senders: string[] = [];
  for (const field of fields) {
    const address = field.trim().toLowerCase();
    if (address === "") continue;
    if (!SENDER.test(address) || !/^[^.]/.test(address.split("@")[1] ?? "")) return { error: t.badSender };
    if (!senders.includes(address)) senders.push(address);
  }
  return { senders };
}

function zoneOrParis(zone: string): string {
  try {
    new Intl.DateTimeFormat("fr-FR", { timeZone: zone });
    return zone;
  } catch {
    return "Europe/Paris";
  }
}

function parts(instant: string, zone: string): Record<string, string> | null {
  const date = new Date(instant);
  if (Number.isNaN(date.getTime())) return null;
  const format = new Intl.DateTimeFormat("fr-FR", {
    timeZone: zoneOrParis(zone),
    year: "numeric",
    month: "2-digit",
    day: "2-digit",
    hour: "2-digit",
    minute: "2-digit",
    hourCycle: "h23",
  });
  return Object.fromEntries(format.formatToParts(date).map((part) => [part.type, part.value]));
}

/** "JJ/MM/AAAA" in the request's zone (Europe/Paris when that zone is not valid). */
export function receivedDate(instant: string, zone: string): string {
  const p = parts(instant, zone);
  return p ? `${p.day}/${p.month}/${p.year}` : "";
}

/** "Email transféré · 12/03/2026 à 09:05". */
export function arrivalLine(source: RequestRecord["source"], instant: string, zone: string): string {
  const p = parts(instant, zone);
  const from = source === "LIEN" ? t.fromLink : source === "EMAIL" ? t.fromEmail : t.fromPaste;
  return p ? `${from} · ${p.day}/${p.month}/${p.year} à ${p.hour}:${p.minute}` : from;
}
