// The order of the clients list and the summary under each name.

import { moneyText } from "../../rules/amounts/money";
import type { ClientSummary, NamedClient } from "./client-records";
import { clientTexts as t } from "./client-texts";

const collator = new Intl.Collator("fr");

/** Accents and diacritics removed (decomposed, marks dropped), then lower case. */
function decomposedKey(name: string): string {
  return name.normalize("NFD").replace(/\p{M}/gu, "").toLowerCase();
}

/** The key of each character up to U+00FF, worked out once the long way. */
const LATIN1_KEYS: readonly string[] = Array.from({ length: 0x100 }, (_, code) =>
  decomposedKey(String.fromCharCode(code)),
);

/**
 * A name compared without its accents and diacritics, in lower case. Names
 * written with Latin-1 letters only (most French names) take a table of
 * their characters; any other goes the long way.
 */
export function nameKey(name: string): string {
  let key = "";
  for (let i = 0; i < name.length; i++) {
    const code = name.charCodeAt(i);
    if (code > 0xff) return decomposedKey(name);
    key += LATIN1_KEYS[code];
  }
  return key;
}

const PLAIN = /^[a-z0-9 ]*$/;

/** A name as the list compares it. */
interface NameKey {
  readonly text: string;
  /** Only plain letters, digits and spaces. */
  readonly plain: boolean;
}

function nameKeyOf(name: string): NameKey {
  const text = nameKey(name);
  return { text, plain: PLAIN.test(text) };
}

/**
 * Two names in French collation. Keys of plain letters, digits and spaces
 * (most names, once without accents) collate as their code points (space,
 * then digits, then letters), and are compared so, which is much faster over
 * thousands of names; any other key goes through the collator.
 */
function compareKeys(a: NameKey, b: NameKey): number {
  if (a.plain && b.plain) return a.text < b.text ? -1 : a.text > b.text ? 1 : 0;
  return collator.compare(a.text, b.text);
}

/** Two names, without accents and in lower case, in French collation. */
export function compareNames(a: string, b: string): number {
  return compareKeys(nameKeyOf(a), nameKeyOf(b));
}

/** The instants the service writes: "AAAA-MM-JJTHH:MM:SS.mmmZ", in UTC. */
const SERVICE_INSTANT = /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/;
const INSTANT_ORIGIN = Date.parse("2000-01-01T00:00:00.000Z");

/**
 * The time of an activity, in milliseconds, or null. The service's own
 * format is read field by field (much faster than Date.parse over thousands
 * of clients); any other text goes through Date.parse.
 */
function activityTime(at: string | null | undefined): number | null {
  if (!at) return null;
  if (SERVICE_INSTANT.test(at)) {
    const utc = Date.UTC(
      Number(at.slice(0, 4)),
      Number(at.slice(5, 7)) - 1,
      Number(at.slice(8, 10)),
      Number(at.slice(11, 13)),
      Number(at.slice(14, 16)),
      Number(at.slice(17, 19)),
      Number(at.slice(20, 23)),
    );
    return Number.isNaN(utc) ? null : utc - INSTANT_ORIGIN;
  }
  const parsed = Date.parse(at);
  return Number.isNaN(parsed) ? null : parsed - INSTANT_ORIGIN;
}

export interface ListedClient {
  readonly client: NamedClient;
  readonly summary: ClientSummary | undefined;
}

interface Keyed {
  readonly client: NamedClient;
  readonly summary: ClientSummary | undefined;
  readonly activity: number | null;
  /** Worked out when a tie needs it. */
  name: NameKey | null;
}

/** Each client with its keys: the list may hold tens of thousands of clients. */
function keyedClients(clients: readonly NamedClient[], summaries: readonly ClientSummary[]): Keyed[] {
  const byClient = new Map(summaries.map((summary) => [summary.clientId, summary]));
  return clients.map((client) => {
    const summary = byClient.get(client.id);
    return { client, summary, name: null, activity: activityTime(summary?.lastActivityAt) };
  });
}

const nameOf = (entry: Keyed): NameKey => {
  entry.name ??= nameKeyOf(entry.client.name);
  return entry.name;
};

/**
 * Most recent activity first; clients without activity after all others;
 * ties (two without activity among them) by name without accents, in lower
 * case, in French collation.
 */
function compareListed(a: Keyed, b: Keyed): number {
  if (a.activity !== b.activity) {
    if (a.activity === null) return 1;
    if (b.activity === null) return -1;
    return b.activity - a.activity;
  }
  return compareKeys(nameOf(a), nameOf(b));
}

const listed = ({ client, summary }: Keyed): ListedClient => ({ client, summary });

/** The clients in the list's order. */
export function orderClients(clients: readonly NamedClient[], summaries: readonly ClientSummary[]): ListedClient[] {
  return keyedClients(clients, summaries).sort(compareListed).map(listed);
}

/**
 * The first `count` clients of that order, found without ordering them all:
 * what the top of the list shows while the rest is put in order.
 */
export function firstClients(
  clients: readonly NamedClient[],
  summaries: readonly ClientSummary[],
  count: number,
): ListedClient[] {
  const best: Keyed[] = [];
  for (const entry of keyedClients(clients, summaries)) {
    const last = best[best.length - 1];
    if (best.length >= count && last !== undefined && compareListed(entry, last) >= 0) continue;
    // After the equal ones, as a stable sort keeps them.
    let low = 0;
    let high = best.length;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (compareListed(entry, best[middle] as Keyed) < 0) high = middle;
      else low = middle + 1;
    }
    best.splice(low, 0, entry);
    if (best.length > count) best.pop();
  }
  return best.map(listed);
}

/** What a row says under the name: nothing pending, or the invoices to pay and what they come to. */
export function summaryText(summary: ClientSummary | undefined): {
  readonly text: string;
  readonly pending: string | null;
} {
  if (!summary || summary.dueCount <= 0) return { text: t.nothingPending, pending: null };
  const count = summary.dueCount === 1 ? t.oneDue : t.manyDue(summary.dueCount);
  return { text: count, pending: moneyText(summary.dueCents) };
}
