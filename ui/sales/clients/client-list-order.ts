// The order of the clients list and the summary under each name.

import { moneyText } from "../../rules/amounts/money";
import type { Client, ClientSummary } from "./client-records";
import { clientTexts as t } from "./client-texts";

const collator = new Intl.Collator("fr");

/** A name compared without its accents and diacritics, in lower case. */
function nameKey(name: string): string {
  return name.normalize("NFD").replace(/\p{M}/gu, "").toLowerCase();
}

export interface ListedClient {
  readonly client: Client;
  readonly summary: ClientSummary | undefined;
}

/**
 * Most recent activity first; clients without activity after all others;
 * ties (two without activity among them) by name without accents, in lower
 * case, in French collation.
 */
export function orderClients(clients: readonly Client[], summaries: readonly ClientSummary[]): ListedClient[] {
  const byClient = new Map(summaries.map((summary) => [summary.clientId, summary]));
  const keyed = clients.map((client) => ({
    client,
    summary: byClient.get(client.id),
    name: nameKey(client.name),
    activity: byClient.get(client.id)?.lastActivityAt ?? null,
  }));
  keyed.sort((a, b) => {
    if (a.activity !== b.activity) {
      if (a.activity === null) return 1;
      if (b.activity === null) return -1;
      const at = Date.parse(a.activity);
      const bt = Date.parse(b.activity);
      if (at !== bt) return bt - at;
    }
    return collator.compare(a.name, b.name);
  });
  return keyed.map(({ client, summary }) => ({ client, summary }));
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
