// The client records the screens read from the service: clients, the list's
// summaries, the client page's overview. Read defensively: a member of the
// wrong type reads as absent.

import type { Client } from "../../rules/records/client";

export type { Client };

export interface ClientSummary {
  readonly clientId: string;
  readonly dueCount: number;
  readonly dueCents: number;
  readonly lastActivityAt: string | null;
}

export const SECTION_KEYS = ["QUOTES", "INVOICES", "FOLDERS", "MISSIONS", "DOCUMENTS"] as const;
export type SectionKey = (typeof SECTION_KEYS)[number];

export interface OverviewLine {
  readonly id: string;
  readonly label: string | null;
  readonly state: string;
  readonly kind: string | null;
  readonly amountCents: number | null;
  readonly date: string | null;
  readonly archived: boolean;
}

export interface OverviewSection {
  readonly key: SectionKey;
  readonly count: number;
  readonly lines: readonly OverviewLine[];
}

export interface ClientOverview {
  readonly client: Client;
  readonly totals: {
    readonly year: number;
    readonly invoicedCents: number;
    readonly dueCents: number;
    readonly dueCount: number;
  };
  readonly sections: readonly OverviewSection[];
}

type Loose = Record<string, unknown>;

const text = (value: unknown): string | null => (typeof value === "string" ? value : null);
const whole = (value: unknown, fallback = 0): number => (Number.isSafeInteger(value) ? (value as number) : fallback);
const records = (value: unknown): Loose[] =>
  Array.isArray(value) ? value.filter((v): v is Loose => typeof v === "object" && v !== null) : [];

export function readClient(value: unknown): Client | null {
  if (typeof value !== "object" || value === null) return null;
  const r = value as Loose;
  const id = text(r.id);
  const name = text(r.name);
  if (id === null || name === null) return null;
  const kind = r.kind === "PARTICULIER" || r.kind === "PROFESSIONNEL" ? r.kind : null;
  return {
    id,
    name,
    email: text(r.email),
    phone: text(r.phone),
    addressLine1: text(r.addressLine1),
    addressLine2: text(r.addressLine2),
    postalCode: text(r.postalCode),
    city: text(r.city),
    kind,
    siren: text(r.siren),
    country: text(r.country) ?? "FR",
    archived: r.archived === true,
    anonymizedAt: text(r.anonymizedAt),
  };
}

export function readClients(value: unknown): Client[] {
  return records(value)
    .map(readClient)
    .filter((c): c is Client => c !== null);
}

/** What the list shows of a client. */
export interface NamedClient {
  readonly id: string;
  readonly name: string;
}

/** The clients of a long list, as received (not copied), those with an id and a name. */
export function readNamedClients(value: unknown): NamedClient[] {
  return records(value).filter((r): r is Loose & NamedClient => typeof r.id === "string" && typeof r.name === "string");
}

export function readSummaries(value: unknown): ClientSummary[] {
  return records(value).flatMap((r) => {
    const clientId = text(r.clientId);
    if (clientId === null) return [];
    return [
      { clientId, dueCount: whole(r.dueCount), dueCents: whole(r.dueCents), lastActivityAt: text(r.lastActivityAt) },
    ];
  });
}

function readLine(r: Loose): OverviewLine | null {
  const id = text(r.id);
  if (id === null) return null;
  return {
    id,
    label: text(r.label),
    state: text(r.state) ?? "",
    kind: text(r.kind),
    amountCents: Number.isSafeInteger(r.amountCents) ? (r.amountCents as number) : null,
    date: text(r.date),
    archived: r.archived === true,
  };
}

export function readSections(value: unknown): OverviewSection[] {
  const known: ReadonlySet<string> = new Set(SECTION_KEYS);
  return records(value).flatMap((r) => {
    const key = text(r.key);
    if (key === null || !known.has(key)) return [];
    const lines = records(r.lines)
      .map(readLine)
      .filter((l): l is OverviewLine => l !== null);
    return [{ key: key as SectionKey, count: whole(r.count, lines.length), lines }];
  });
}

export function readOverview(value: unknown): ClientOverview | null {
  const r = (value ?? {}) as Loose;
  const client = readClient(r.client);
  if (!client) return null;
  const totals = (r.totals ?? {}) as Loose;
  return {
    client,
    totals: {
      year: whole(totals.year, new Date().getFullYear()),
      invoicedCents: whole(totals.invoicedCents),
      dueCents: whole(totals.dueCents),
      dueCount: whole(totals.dueCount),
    },
    sections: readSections(r.sections),
  };
}
