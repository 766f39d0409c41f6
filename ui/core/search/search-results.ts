// A search answer as the palette and the search screen show it: the groups'
// titles and each item's title and detail.

import { moneyText } from "../../rules/amounts/money";
import { missionWording } from "../../rules/trade-packs/mission-wording";
import type { TradePack } from "../api";

export const SEARCH_GROUP_KEYS = [
  "CLIENTS",
  "QUOTES",
  "INVOICES",
  "RECEIVED",
  "FOLDERS",
  "MISSIONS",
  "DOCUMENTS",
] as const;
export type SearchGroupKey = (typeof SEARCH_GROUP_KEYS)[number];

export interface SearchItem {
  readonly id: string;
  readonly label: string;
  readonly detail: string | null;
  readonly state: string | null;
  readonly amountCents: number | null;
  readonly currency: string | null;
  readonly clientId: string | null;
  readonly archived: boolean;
}

export interface SearchGroup {
  readonly key: SearchGroupKey;
  readonly items: readonly SearchItem[];
}

const GROUP_TITLES: Readonly<Record<Exclude<SearchGroupKey, "MISSIONS">, string>> = {
  CLIENTS: "Clients",
  QUOTES: "Devis",
  INVOICES: "Factures",
  RECEIVED: "Factures reçues",
  FOLDERS: "Dossiers administratifs",
  DOCUMENTS: "Documents signés",
};

/** "Clients", "Devis"…; missions in the trade pack's plural ("Chantiers"). */
export function searchGroupTitle(key: SearchGroupKey, tradePack: TradePack | null): string {
  return key === "MISSIONS" ? missionWording(tradePack).plural : GROUP_TITLES[key];
}

/** Labels of the states of a received invoice. */
export const RECEIVED_STATE_LABELS: Readonly<Record<string, string>> = {
  A_REGARDER: "À regarder",
  VALIDEE: "Validée",
  PAYEE: "Payée",
  REFUSEE: "Refusée",
  ANCIENNE: "Reçue avant l'activation",
};
/** States a received invoice found by the search does not name. */
const UNNAMED_RECEIVED_STATES = new Set(["A_REGARDER", "VALIDEE", "PAYEE"]);

const SEPARATOR = " · ";

/** The money text of an item: negated for a credit note; a foreign currency by its code. */
function amountText(key: SearchGroupKey, item: SearchItem): string | null {
  if (item.amountCents === null) return null;
  const cents = key === "INVOICES" && item.state === "AVOIR" ? -item.amountCents : item.amountCents;
  const text = moneyText(cents);
  if (item.currency === null || item.currency === "EUR") return text;
  return `${text.slice(0, -" €".length)} ${item.currency}`;
}

/** The non-empty parts of an item's detail, joined by " · ". */
export function searchItemDetail(key: SearchGroupKey, item: SearchItem): string {
  const parts: (string | null)[] = [];
  switch (key) {
    case "CLIENTS":
      parts.push(item.detail, item.archived ? "archivé" : null);
      break;
    case "INVOICES":
      parts.push(item.state === "AVOIR" ? "Avoir" : null, item.detail, amountText(key, item));
      break;
    case "RECEIVED": {
      const state = item.state ?? "";
      const label = UNNAMED_RECEIVED_STATES.has(state) ? null : (RECEIVED_STATE_LABELS[state] ?? null);
      parts.push(item.detail, amountText(key, item), label);
      break;
    }
    case "QUOTES":
      parts.push(item.detail, amountText(key, item));
      break;
    default:
      parts.push(item.detail, item.archived ? "rangé" : null);
  }
  return parts.filter((part): part is string => part !== null && part !== "").join(SEPARATOR);
}

const isText = (value: unknown): value is string => typeof value === "string";
const orNull = <T>(value: unknown, is: (v: unknown) => v is T): T | null => (is(value) ? value : null);
const isNumber = (value: unknown): value is number => typeof value === "number" && Number.isSafeInteger(value);

function itemOf(value: unknown): SearchItem | null {
  if (typeof value !== "object" || value === null) return null;
  const record = value as Record<string, unknown>;
  if (!isText(record.id) || !isText(record.label)) return null;
  return {
    id: record.id,
    label: record.label,
    detail: orNull(record.detail, isText),
    state: orNull(record.state, isText),
    amountCents: orNull(record.amountCents, isNumber),
    currency: orNull(record.currency, isText),
    clientId: orNull(record.clientId, isText),
    archived: record.archived === true,
  };
}

/** The groups of a `search` answer, in its order; unknown groups and malformed items are left out. */
export function searchGroups(answer: unknown): SearchGroup[] {
  const groups = (answer as { groups?: unknown } | null)?.groups;
  if (!Array.isArray(groups)) return [];
  const known: ReadonlySet<string> = new Set(SEARCH_GROUP_KEYS);
  return groups.flatMap((group: unknown) => {
    const { key, items } = (group ?? {}) as { key?: unknown; items?: unknown };
    if (!isText(key) || !known.has(key) || !Array.isArray(items)) return [];
    const found = items.map(itemOf).filter((item): item is SearchItem => item !== null);
    return found.length > 0 ? [{ key: key as SearchGroupKey, items: found }] : [];
  });
}
