// Gathers what the home shows. Each call's failure gives an empty value, so
// the home opens even when a domain does not answer.

import type { ApiClient } from "../api";
import { einvoicingConnected } from "./company-refresh";
import { type MicroSettings, microSettings, type OnboardingTaxes, taxAnswers } from "./micro-settings";
import type { KeyValueStorage } from "./root-settings";

export type HomeClient = Pick<
  ApiClient,
  | "actions"
  | "aiBudget"
  | "microDeclaration"
  | "microThresholds"
  | "bankAvailable"
  | "einvoiceStatus"
  | "requestsCount"
  | "invoices"
  | "einvoiceReports"
  | "remindersMissingEmail"
  | "home"
>;

/** Prefix of the key-value entries that remember a dismissed budget card. */
export const BUDGET_CARD_KEY = "ardoxa.budgetCard.";

export interface RefusedInvoices {
  /** Each refused invoice's e-invoicing label. */
  readonly labels: readonly string[];
  readonly firstId: string;
  readonly ids: readonly string[];
}

export interface MissingEmail {
  readonly count: number;
  readonly firstClientId: string | null;
}

export interface MicroHomeData {
  readonly settings: MicroSettings;
  /** Today's date "AAAA-MM-JJ". */
  readonly today: string;
  readonly declaration: unknown;
  readonly thresholds: unknown;
}

export interface HomeData {
  readonly actionsToApprove: number;
  readonly budget: unknown;
  readonly micro: MicroHomeData | null;
  readonly toMatch: number;
  readonly toReview: number;
  readonly newRequests: number;
  readonly refused: RefusedInvoices | null;
  readonly missingEmail: MissingEmail | null;
  readonly reports: unknown;
  readonly home: unknown;
  readonly einvoiceConnected: boolean;
}

type Loose = Record<string, unknown> | null | undefined;

async function orNull<T>(call: () => Promise<T>): Promise<T | null> {
  try {
    return await call();
  } catch {
    return null;
  }
}

function count(value: unknown): number {
  return typeof value === "number" && Number.isFinite(value) ? value : 0;
}

function listOf(value: unknown, member: string): unknown[] {
  if (Array.isArray(value)) return value;
  const inner = (value as Loose)?.[member];
  return Array.isArray(inner) ? inner : [];
}

/** Prepared actions waiting for approval. */
export function actionsWaiting(answer: unknown): number {
  return listOf(answer, "toApprove").filter((a) => (a as Loose)?.status === "PENDING_APPROVAL").length;
}

/** The new requests of a `requestsCount` answer (`nouvelles`); 0 when it gives none. */
export function newRequestsCount(answer: unknown): number {
  return count((answer as Loose)?.nouvelles);
}

/** The key-value entry that remembers the budget card of that month and state was dismissed. */
export function budgetCardKey(budget: { readonly month?: unknown; readonly state?: unknown }): string {
  return `${BUDGET_CARD_KEY}${String(budget.month)}.${String(budget.state)}`;
}

function budgetToShow(answer: unknown, storage: KeyValueStorage): unknown {
  const budget = answer as Loose;
  if (!budget || typeof budget.state !== "string" || budget.state === "NORMAL") return null;
  return storage.getItem(budgetCardKey(budget)) === null ? budget : null;
}

export function refusedInvoices(invoices: unknown): RefusedInvoices | null {
  const refused = listOf(invoices, "invoices").filter((item) => {
    const invoice = item as Loose;
    const label = (invoice?.einvoice as Loose)?.label;
    return (label === "REJETEE" || label === "REFUSEE") && invoice?.state !== "ANNULEE_PAR_AVOIR";
  }) as Record<string, unknown>[];
  const first = refused[0];
  if (!first) return null;
  return {
    labels: refused.map((invoice) => String((invoice.einvoice as Loose)?.label)),
    firstId: String(first.id),
    ids: refused.map((invoice) => String(invoice.id)),
  };
}

function missingEmailOf(answer: unknown): MissingEmail | null {
  const items = listOf(answer, "items");
  const first = items[0] as Loose;
  if (!first) return null;
  return { count: items.length, firstClientId: typeof first.clientId === "string" ? first.clientId : null };
}

async function microData(client: HomeClient, settings: MicroSettings, today: string): Promise<MicroHomeData> {
  const [first, thresholds] = await Promise.all([
    orNull(() => client.microDeclaration()),
    orNull(() => client.microThresholds()),
  ]);
  let declaration: unknown = first;
  const period = (first as Loose)?.period as Loose;
  const oldest = listOf((first as Loose)?.undeclared, "undeclared")[0] as Loose;
  if (oldest && typeof oldest.start === "string" && oldest.start !== period?.start) {
    declaration = (await orNull(() => client.microDeclaration(oldest.start as string))) ?? first;
  }
  return { settings, today, declaration, thresholds };
}

export async function gatherHomeData(
  client: HomeClient,
  storage: KeyValueStorage,
  onboarding: OnboardingTaxes | null,
  today: string,
): Promise<HomeData> {
  const settings = microSettings(onboarding);
  const withMicro = settings !== null && Boolean(taxAnswers(onboarding)?.declarationPeriod);
  const [actions, budget, micro, bank, einvoice, requests, invoices, reports, missing, home] = await Promise.all([
    orNull(() => client.actions()),
    orNull(() => client.aiBudget()),
    withMicro && settings ? microData(client, settings, today) : Promise.resolve(null),
    orNull(() => client.bankAvailable()),
    orNull(() => client.einvoiceStatus()),
    orNull(() => client.requestsCount()),
    orNull(() => client.invoices()),
    orNull(() => client.einvoiceReports()),
    orNull(() => client.remindersMissingEmail()),
    orNull(() => client.home()),
  ]);
  return {
    actionsToApprove: actionsWaiting(actions),
    budget: budgetToShow(budget, storage),
    micro,
    toMatch: count((bank as Loose)?.toMatchCount),
    toReview: count((einvoice as Loose)?.toReview),
    newRequests: newRequestsCount(requests),
    refused: refusedInvoices(invoices),
    missingEmail: missingEmailOf(missing),
    reports,
    home,
    einvoiceConnected: einvoicingConnected(einvoice),
  };
}
