// Merging cards into the points of the day: sorted by family priority, each
// subject shown once in the first family that names it, hidden points left
// out, consecutive cards of a family taken together with their count, and
// titles written with that count.

import { moneyText, wholeEuroTextOfCents } from "../../rules/amounts/money";
import { type Family, familyRank, neverHidden } from "./card-families";
import { type CardAction, type CardTone, counted, type HomeCard, type ManyVariant, type TitlePart } from "./home-card";

/** A point the owner hid until tomorrow. */
export interface HiddenPoint {
  readonly family: string;
  readonly subject: string;
}

/** A card with the subjects it keeps once ownership and hiding are applied. */
export interface KeptCard {
  readonly card: HomeCard;
  readonly kept: readonly string[];
}

/** Consecutive cards of one family, and how many points they count. */
export interface CardGroup {
  readonly family: Family;
  readonly cards: readonly KeptCard[];
  readonly count: number;
}

/** A part of a written title; amounts are shown in figures style. */
export interface TitleSegment {
  readonly text: string;
  readonly amount: boolean;
}

/** A point of the day as the home shows it. */
export interface PointCard {
  readonly family: Family;
  /** The subjects it stands for; hiding it hides these. */
  readonly subjects: readonly string[];
  readonly tone: CardTone;
  readonly hideable: boolean;
  readonly title: readonly TitleSegment[];
  readonly text: string | null;
  readonly action: CardAction;
  readonly link: CardAction | null;
  readonly count: number;
}

/** What a group of several cards of these families shows when their cards agree on nothing. */
const FAMILY_DEFAULTS: Partial<Record<Family, ManyVariant>> = {
  DEMANDES: {
    title: [counted("demande à traiter", "demandes à traiter")],
    action: { label: "Voir", target: { screen: "demandes" } },
  },
  DEVIS: {
    title: [counted("devis à regarder", "devis à regarder")],
    action: { label: "Voir", target: { screen: "devis-liste" } },
  },
};

/** A card without subjects stands for its family: the family name is its subject. */
function subjectsOf(card: HomeCard): readonly string[] {
  return card.subjects.length > 0 ? card.subjects : [card.family];
}

function byPriority(cards: readonly HomeCard[]): HomeCard[] {
  return cards
    .map((card, arrival) => ({ card, arrival }))
    .sort((a, b) => familyRank(a.card.family) - familyRank(b.card.family) || a.arrival - b.arrival)
    .map(({ card }) => card);
}

/**
 * Sorts, applies ownership and (when `hidden` is given) the owner's hidden
 * points, and groups consecutive cards of a family. Without `hidden`, the
 * groups count every point, hidden or not (the summary line).
 */
export function groupCards(cards: readonly HomeCard[], hidden: readonly HiddenPoint[] | null): CardGroup[] {
  const sorted = byPriority(cards);
  const owner = new Map<string, Family>();
  for (const card of sorted) {
    for (const subject of subjectsOf(card)) if (!owner.has(subject)) owner.set(subject, card.family);
  }
  const hiddenKeys = new Set((hidden ?? []).map((point) => `${point.family}\u0000${point.subject}`));
  const shownPerFamily = new Map<Family, Set<string>>();
  const groups: { family: Family; cards: KeptCard[] }[] = [];
  for (const card of sorted) {
    const shown = shownPerFamily.get(card.family) ?? new Set<string>();
    shownPerFamily.set(card.family, shown);
    const dropsHidden = hidden !== null && card.hideable && !neverHidden(card.family);
    const kept: string[] = [];
    for (const subject of subjectsOf(card)) {
      if (owner.get(subject) !== card.family || shown.has(subject)) continue;
      shown.add(subject);
      if (dropsHidden && hiddenKeys.has(`${card.family}\u0000${subject}`)) continue;
      kept.push(subject);
    }
    if (kept.length === 0) continue;
    const last = groups[groups.length - 1];
    if (last && last.family === card.family) last.cards.push({ card, kept });
    else groups.push({ family: card.family, cards: [{ card, kept }] });
  }
  return groups.map((group) => ({ ...group, count: groupCount(group.cards) }));
}

function groupCount(cards: readonly KeptCard[]): number {
  let count = 0;
  for (const { card, kept } of cards) {
    count += card.subjects.length > 1 ? kept.length : (card.count ?? 1);
  }
  return count;
}

const sameVariant = (a: ManyVariant, b: ManyVariant): boolean => JSON.stringify(a) === JSON.stringify(b);

/** The variant a group of several cards shows; none when its first card is shown instead. */
function manyOf(group: CardGroup): ManyVariant | null {
  const variants = group.cards.map(({ card }) => card.many ?? null);
  const first = variants[0];
  if (first && variants.every((variant) => variant !== null && sameVariant(variant, first))) return first;
  const fallback = FAMILY_DEFAULTS[group.family];
  if (fallback) return fallback;
  return variants.find((variant) => variant !== null) ?? null;
}

const days = (n: number): string => `${n} jour${n > 1 ? "s" : ""}`;

function ageText(part: Extract<TitlePart, { kind: "age" }>, count: number, kept: ReadonlySet<string>): string {
  const shown = part.subjects.filter((aged) => kept.has(aged.subject));
  if (shown.length === 0) return "";
  const oldest = Math.max(...shown.map((aged) => aged.days));
  return count === 1 ? `, depuis ${days(oldest)}` : `, dont ${shown.length} depuis ${days(oldest)}`;
}

/** A title written with the count of its group and the subjects it still shows. */
export function writeTitle(parts: readonly TitlePart[], count: number, kept: ReadonlySet<string>): TitleSegment[] {
  const segments: TitleSegment[] = [];
  for (const part of parts) {
    switch (part.kind) {
      case "text":
        segments.push({ text: part.text, amount: false });
        break;
      case "amount":
        segments.push({ text: part.whole ? wholeEuroTextOfCents(part.cents) : moneyText(part.cents), amount: true });
        break;
      case "counted":
        segments.push({ text: `${count} ${count === 1 ? part.singular : part.plural}`, amount: false });
        break;
      case "age": {
        const written = ageText(part, count, kept);
        if (written) segments.push({ text: written, amount: false });
        break;
      }
    }
  }
  return segments;
}

/** The point one group shows. */
export function pointOf(group: CardGroup): PointCard {
  const lead = group.cards[0];
  if (!lead) throw new Error("a group has at least one card");
  const first = lead.card;
  const subjects = group.cards.flatMap(({ kept }) => kept);
  const kept = new Set(subjects);
  const many = group.cards.length > 1 ? manyOf(group) : null;
  const shown = many ?? first;
  return {
    family: group.family,
    subjects,
    tone: first.tone,
    hideable: first.hideable,
    title: writeTitle(shown.title, group.count, kept),
    text: shown.text ?? null,
    action: shown.action,
    link: many ? null : (first.link ?? null),
    count: group.count,
  };
}

/** Every point of the day, in order, with the owner's hidden points left out. */
export function mergeCards(cards: readonly HomeCard[], hidden: readonly HiddenPoint[]): PointCard[] {
  return groupCards(cards, hidden).map(pointOf);
}

/** The number of points shown on the home before "Et 1 autre point". */
export const POINTS_ON_HOME = 3;

/** "Et 1 autre point", "Et 4 autres points"; nothing when every point is shown. */
export function morePointsText(total: number): string | null {
  const more = total - POINTS_ON_HOME;
  if (more <= 0) return null;
  return more === 1 ? "Et 1 autre point" : `Et ${more} autres points`;
}
