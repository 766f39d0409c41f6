// The card record of the points of the day: the same shape for the cards
// built on the device and for the service's `radarCandidates` (see
// docs/home-cards.md). Reading the service's cards keeps only what has that
// shape: a card that does not is left out rather than shown half.

import type { HomeTarget } from "../../core/frame/home-targets";
import { type Family, isFamily } from "./card-families";

/** One subject of an age marker, with its age in whole days. */
export interface AgedSubject {
  readonly subject: string;
  readonly days: number;
}

/** A part of a card's title. */
export type TitlePart =
  | { readonly kind: "text"; readonly text: string }
  /** An amount in cents; `whole` writes rounded euros without cents. */
  | { readonly kind: "amount"; readonly cents: number; readonly whole?: boolean }
  /** A noun written with the card's count: "1 action à valider", "3 actions à valider". */
  | { readonly kind: "counted"; readonly singular: string; readonly plural: string }
  /** ", depuis 3 jours" or ", dont 2 depuis 5 jours", from the subjects still shown. */
  | { readonly kind: "age"; readonly subjects: readonly AgedSubject[] };

export type CardTone = "warning" | "pending" | "neutral";

/** An action or link: a label and where it leads, or the budget card's "Compris". */
export type CardAction =
  | { readonly label: string; readonly target: HomeTarget }
  | { readonly label: string; readonly dismissBudget: true };

/** What a group of several cards of one family shows instead. */
export interface ManyVariant {
  readonly title: readonly TitlePart[];
  readonly text?: string | null;
  readonly action: CardAction;
}

export interface HomeCard {
  readonly family: Family;
  /** What the card is about: "action:" + id, "request:" + id…; may be empty. */
  readonly subjects: readonly string[];
  readonly tone: CardTone;
  readonly hideable: boolean;
  readonly title: readonly TitlePart[];
  readonly text?: string | null;
  readonly action: CardAction;
  readonly link?: CardAction | null;
  readonly many?: ManyVariant | null;
  readonly count?: number | null;
}

export const text = (value: string): TitlePart => ({ kind: "text", text: value });
export const counted = (singular: string, plural: string): TitlePart => ({ kind: "counted", singular, plural });

type Loose = Record<string, unknown>;

const isObject = (value: unknown): value is Loose => typeof value === "object" && value !== null;
const isText = (value: unknown): value is string => typeof value === "string";
const optionalText = (value: unknown): string | null => (isText(value) ? value : null);

function readPart(value: unknown): TitlePart | null {
  if (!isObject(value)) return null;
  switch (value.kind) {
    case "text":
      return isText(value.text) ? text(value.text) : null;
    case "amount":
      return Number.isSafeInteger(value.cents) ? { kind: "amount", cents: value.cents as number } : null;
    case "counted":
      return isText(value.singular) && isText(value.plural) ? counted(value.singular, value.plural) : null;
    case "age": {
      if (!Array.isArray(value.subjects)) return null;
      const subjects = value.subjects.filter(
        (s): s is AgedSubject => isObject(s) && isText(s.subject) && Number.isSafeInteger(s.days),
      );
      return { kind: "age", subjects: subjects.map(({ subject, days }) => ({ subject, days })) };
    }
    default:
      return null;
  }
}

function readTitle(value: unknown): TitlePart[] | null {
  if (!Array.isArray(value)) return null;
  const parts = value.map(readPart);
  return parts.every((part) => part !== null) ? (parts as TitlePart[]) : null;
}

function readTarget(value: unknown): HomeTarget | null {
  if (!isObject(value) || !isText(value.screen)) return null;
  return {
    screen: value.screen,
    id: optionalText(value.id),
    quoteId: optionalText(value.quoteId),
    missionId: optionalText(value.missionId),
    tab: optionalText(value.tab),
  };
}

function readAction(value: unknown): CardAction | null {
  if (!isObject(value) || !isText(value.label)) return null;
  if (value.dismissBudget === true) return { label: value.label, dismissBudget: true };
  const target = readTarget(value.target);
  return target ? { label: value.label, target } : null;
}

function readMany(value: unknown): ManyVariant | null {
  if (!isObject(value)) return null;
  const title = readTitle(value.title);
  const action = readAction(value.action);
  return title && action ? { title, text: optionalText(value.text), action } : null;
}

const TONES: readonly string[] = ["warning", "pending", "neutral"];

/** One card of the service, or nothing when it lacks a part the home needs. */
export function readCard(value: unknown): HomeCard | null {
  if (!isObject(value) || !isFamily(value.family)) return null;
  const title = readTitle(value.title);
  const action = readAction(value.action);
  if (!title || !action) return null;
  const subjects = Array.isArray(value.subjects) ? value.subjects.filter(isText) : [];
  return {
    family: value.family,
    subjects,
    tone: TONES.includes(value.tone as string) ? (value.tone as CardTone) : "pending",
    hideable: value.hideable !== false,
    title,
    text: optionalText(value.text),
    action,
    link: value.link == null ? null : readAction(value.link),
    many: value.many == null ? null : readMany(value.many),
    count: Number.isSafeInteger(value.count) ? (value.count as number) : null,
  };
}

export function readCards(value: unknown): HomeCard[] {
  if (!Array.isArray(value)) return [];
  return value.map(readCard).filter((card): card is HomeCard => card !== null);
}

/** The target of an action, when it has one (the budget's "Compris" has none). */
export function targetOf(action: CardAction): HomeTarget | null {
  return "target" in action ? action.target : null;
}
