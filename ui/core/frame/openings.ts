// Openings several views share: a quote (the editor or the signed view), a new
// quote drafted on the device, an invoice (its editor or the issued view), a
// new invoice, and a client's card. Each ends in a guarded navigation, so a
// slow answer never moves a user who went elsewhere; a failure shows its
// sentence as a toast.

import { instantCalendarDate } from "../../rules/dates/instant-texts";
import { type ApiClient, type ErrorContext, errorMessage, type MissionDraft, type QuoteInput } from "../api";
import type { DeviceSession } from "../session/device-access";
import { cacheKeys, type LocalDraft, readWithOfflineFallback, saveLocalEdit } from "../store";
import type { StaleGuard } from "./stale-guard";
import type { ToastTone } from "./toasts";
import { type BackTarget, view } from "./views";

export const openingTexts = {
  clientNotFound: "Ce client est introuvable.",
} as const;

export type OpeningClient = Pick<
  ApiClient,
  "quote" | "quoteSettings" | "invoice" | "invoiceSettings" | "createInvoice" | "clients" | "missionDraft"
>;

export interface OpeningHost {
  readonly client: OpeningClient;
  /** The open device session, or none. */
  session(): DeviceSession | null;
  guard(): StaleGuard;
  toast(text: string, tone: ToastTone): void;
  now(): number;
  /** The organisation's time zone, for today's date. */
  timeZone(): string | null;
  /** A new random identifier. */
  newId?(): string;
}

type Loose = Record<string, unknown> | null | undefined;

function showFailure(host: OpeningHost, failure: unknown, context: ErrorContext = "general"): void {
  host.toast(errorMessage(failure, context), "info");
}

async function localDraftOf(session: DeviceSession | null, quoteId: string): Promise<LocalDraft | undefined> {
  if (!session) return undefined;
  try {
    return (await session.store.drafts.list()).find((draft) => draft.quoteId === quoteId);
  } catch {
    return undefined;
  }
}

/** Opens the quote `id`: its editor while a draft (or with unsent local edits), else the signed view. */
export async function openQuote(host: OpeningHost, id: string): Promise<void> {
  const guard = host.guard();
  const session = host.session();
  const local = await localDraftOf(session, id);
  let quote: unknown;
  try {
    quote = (await readWithOfflineFallback(session, cacheKeys.quote(id), () => host.client.quote(id))).value;
  } catch (failure) {
    if (local) guard.go(view("devis-brouillon", { local }));
    else showFailure(host, failure);
    return;
  }
  if ((quote as Loose)?.status === "BROUILLON" || local?.dirty) guard.go(view("devis-brouillon", { quote, local }));
  else guard.go(view("devis-signe", { quote }));
}

/** Where a failed creation (of a quote or an invoice) is shown: as a toast by default, or in the caller's own warning area. */
export interface NewQuoteOptions {
  readonly onFailure?: (message: string) => void;
}

/**
 * Drafts a new quote on the device, with the quote settings' defaults, and
 * opens its editor. A failure (no device session yet, settings unreadable,
 * the device full of drafts) is turned into its sentence by `errorMessage`.
 */
export async function newQuote(
  host: OpeningHost,
  clientId: string | null = null,
  options: NewQuoteOptions = {},
): Promise<void> {
  const fail = (failure: unknown) => {
    const message = errorMessage(failure);
    if (options.onFailure) options.onFailure(message);
    else host.toast(message, "info");
  };
  const session = host.session();
  if (!session) {
    fail(new Error("no device session"));
    return;
  }
  const guard = host.guard();
  let settings: Loose;
  try {
    settings = (await readWithOfflineFallback(session, cacheKeys.quoteSettings, () => host.client.quoteSettings()))
      .value as Loose;
  } catch (failure) {
    fail(failure);
    return;
  }
  const input: QuoteInput = {
    clientId,
    site: null,
    note: null,
    validityDays: settings?.validityDays as number,
    depositBp: (settings?.depositBp as number | null | undefined) ?? null,
    lines: [],
  };
  const localDraftId = host.newId?.() ?? crypto.randomUUID();
  let local: LocalDraft;
  try {
    local = await saveLocalEdit(session, { localDraftId, quoteId: null, input, baseEditedAt: null, now: host.now() });
  } catch (failure) {
    fail(failure);
    return;
  }
  session.engine.kick();
  guard.go(view("devis-brouillon", { local }));
}

/** Opens the invoice `id`: a draft in its editor (the deposit editor for a deposit), any other in the issued view. */
export async function openInvoice(host: OpeningHost, id: string): Promise<void> {
  const guard = host.guard();
  try {
    const invoice = (await host.client.invoice(id)) as Loose;
    if (invoice?.status !== "BROUILLON") guard.go(view("facture-emise", { invoice }));
    else if (invoice.kind === "ACOMPTE") guard.go(view("facture-acompte", { invoice }));
    else guard.go(view("facture-brouillon", { invoice }));
  } catch (failure) {
    showFailure(host, failure, "facture");
  }
}

/** Creates an empty invoice dated today, with the settings' payment delay, and opens its editor. */
export async function newInvoice(host: OpeningHost, options: NewQuoteOptions = {}): Promise<void> {
  const guard = host.guard();
  try {
    const settings = (await host.client.invoiceSettings()) as Loose;
    const invoice = await host.client.createInvoice({
      clientId: null,
      site: null,
      operationDate: instantCalendarDate(new Date(host.now()), host.timeZone()),
      purchaseOrder: null,
      paymentDays: settings?.paymentDays,
      note: null,
      lines: [],
    });
    guard.go(view("facture-brouillon", { invoice }));
  } catch (failure) {
    if (options.onFailure) options.onFailure(errorMessage(failure, "facture"));
    else showFailure(host, failure, "facture");
  }
}

/**
 * A mission made from the signed quote `quoteId`: the service's draft in the
 * mission form, whose "Retour" goes to `back`. Gives the sentence of a failure
 * (the mission table's first), for the quote to show, or null.
 */
export async function openMissionDraft(host: OpeningHost, quoteId: string, back: BackTarget): Promise<string | null> {
  const guard = host.guard();
  try {
    const draft = (await host.client.missionDraft(quoteId)) as unknown as MissionDraft;
    guard.go(view("mission-form", { draft, back }));
    return null;
  } catch (failure) {
    return errorMessage(failure, "missions");
  }
}

/** Opens the card of the client `id`, looked up among the current and the archived clients. */
export async function openClientCard(host: OpeningHost, id: string): Promise<void> {
  const guard = host.guard();
  try {
    const [current, archived] = await Promise.all([host.client.clients(), host.client.clients({ archived: true })]);
    const client = [...current, ...archived].find((record) => record.id === id);
    if (client) guard.go(view("client-fiche", { client }));
    else host.toast(openingTexts.clientNotFound, "info");
  } catch (failure) {
    showFailure(host, failure);
  }
}
