// The memory form: its rows and choices, the memory "Terminer" saves, and
// the merge of a proposal read from old invoices.

import { moneyInputText, parseMoney } from "../../../rules/amounts/money";
import { clockMinutes } from "../../../rules/fields/clock-time";
import { isBlank, trimWhiteSpace } from "../../../rules/fields/white-space";
import {
  type Extraction,
  MAX_MEMORY_OFFERS,
  type MemoryOffer,
  mergeExtractions,
} from "../../../rules/memory/merge-extractions";
import {
  type ClientAddressing,
  type MessageTone,
  WORK_DAYS,
  type WorkDay,
} from "../../../rules/vocabularies/company-habits";
import { memoryTexts as t } from "./memory-texts";

export interface OfferRow {
  readonly label: string;
  /** The price as typed, in euros. */
  readonly price: string;
}

export interface MemoryForm {
  readonly rows: readonly OfferRow[];
  readonly days: ReadonlySet<WorkDay>;
  readonly start: string;
  readonly end: string;
  readonly clientAddress: ClientAddressing | null;
  readonly tone: MessageTone | null;
}

/** The memory as `saveMemory` sends it. */
export interface Memory {
  readonly offers: readonly MemoryOffer[];
  readonly workDays: readonly WorkDay[];
  readonly workHours: { readonly start: string; readonly end: string } | null;
  readonly clientAddress: ClientAddressing | null;
  readonly tone: MessageTone | null;
}

export const EMPTY_ROW: OfferRow = { label: "", price: "" };

export const EMPTY_MEMORY_FORM: MemoryForm = {
  rows: [EMPTY_ROW],
  days: new Set(),
  start: "",
  end: "",
  clientAddress: null,
  tone: null,
};

const isEmptyRow = (row: OfferRow) => isBlank(row.label) && isBlank(row.price);

/** The memory of the form, or the first sentence its checks give. */
export function memoryOfForm(form: MemoryForm): { readonly memory: Memory } | { readonly problem: string } {
  const offers: MemoryOffer[] = [];
  for (const row of form.rows) {
    if (isEmptyRow(row)) continue;
    if (isBlank(row.label)) return { problem: t.priceWithoutLabel };
    let usualPriceCents: number | null = null;
    if (!isBlank(row.price)) {
      usualPriceCents = parseMoney(row.price);
      if (usualPriceCents === null) return { problem: t.priceUnreadable };
    }
    offers.push({ label: trimWhiteSpace(row.label), usualPriceCents });
  }
  const hasStart = form.start !== "";
  const hasEnd = form.end !== "";
  if (hasStart !== hasEnd) return { problem: t.bothTimes };
  if (hasStart && (clockMinutes(form.end) ?? 0) <= (clockMinutes(form.start) ?? 0)) {
    return { problem: t.endAfterStart };
  }
  return {
    memory: {
      offers,
      workDays: WORK_DAYS.filter((day) => form.days.has(day)),
      workHours: hasStart ? { start: form.start, end: form.end } : null,
      clientAddress: form.clientAddress,
      tone: form.tone,
    },
  };
}

/**
 * The form with the proposal merged in: the filled rows kept, the new offers
 * appended up to 5 rows in all (their prices as typed euros), the way of
 * addressing clients set when the proposal gives one. `changed` tells
 * whether anything was added or set.
 */
export function withProposal(
  form: MemoryForm,
  extractions: readonly Extraction[],
): { readonly form: MemoryForm; readonly changed: boolean } {
  const filled = form.rows.filter((row) => !isEmptyRow(row));
  const merged = mergeExtractions(
    {
      offers: filled.map((row) => ({ label: row.label, usualPriceCents: parseMoney(row.price) })),
      clientAddress: form.clientAddress,
    },
    extractions,
  );
  const added = merged.offers
    .slice(filled.length)
    .slice(0, Math.max(0, MAX_MEMORY_OFFERS - filled.length))
    .map((offer) => ({ label: offer.label, price: moneyInputText(offer.usualPriceCents) }));
  const rows = [...filled, ...added];
  const changed = added.length > 0 || merged.clientAddress !== form.clientAddress;
  if (!changed) return { form, changed };
  return {
    form: { ...form, rows: rows.length > 0 ? rows : [EMPTY_ROW], clientAddress: merged.clientAddress },
    changed,
  };
}
