// A quote record as the signing screens read it: the service's record,
// taken member by member so that a missing or odd member reads as absent.

import { isUnit, type Unit } from "../../rules/amounts/units";

export interface PrintedLine {
  readonly label: string;
  readonly unit: Unit;
  readonly qtyMilli: number;
  readonly unitPriceCents: number;
  readonly vatBp: number | null;
  readonly lineTotalCents: number;
}

export interface LinkedInvoice {
  readonly id: string;
  readonly number: string | null;
  readonly status: string | null;
}

export interface LinkedDeposit {
  readonly id: string;
  readonly number: string | null;
  readonly totalTtcCents: number;
  readonly state: string;
}

export interface SignedQuoteRecord {
  readonly id: string;
  readonly number: string | null;
  readonly status: string;
  readonly displayState: string;
  readonly client: {
    readonly name: string;
    readonly addressLine1: string | null;
    readonly postalCode: string | null;
    readonly city: string | null;
  } | null;
  readonly site: string | null;
  readonly note: string | null;
  readonly lines: readonly PrintedLine[];
  readonly chargesVat: boolean;
  readonly vatKnown: boolean;
  readonly byRate: readonly { readonly vatBp: number; readonly baseCents: number; readonly vatCents: number }[];
  readonly totalHtCents: number;
  readonly totalTtcCents: number;
  readonly depositBp: number | null;
  readonly depositCents: number | null;
  readonly signedAt: string | null;
  readonly validUntil: string | null;
  readonly signBlockers: readonly string[];
  readonly invoice: LinkedInvoice | null;
  readonly deposits: readonly LinkedDeposit[];
  readonly updatedAt: string;
  readonly lastEmail: { readonly to: string; readonly at: string } | null;
}

type Loose = Record<string, unknown>;

const objectOf = (value: unknown): Loose | null =>
  typeof value === "object" && value !== null && !Array.isArray(value) ? (value as Loose) : null;
const text = (value: unknown): string | null => (typeof value === "string" ? value : null);
const count = (value: unknown): number | null => (typeof value === "number" && Number.isFinite(value) ? value : null);
const listOf = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);

/** The record, or null when it is not a quote (no id). */
export function readSignedQuote(raw: unknown): SignedQuoteRecord | null {
  const q = objectOf(raw);
  const id = q ? text(q.id) : null;
  if (!q || !id) return null;
  const client = objectOf(q.client);
  const invoice = objectOf(q.invoice);
  const lastEmail = objectOf(q.lastEmail);
  return {
    id,
    number: text(q.number),
    status: text(q.status) ?? "BROUILLON",
    displayState: text(q.displayState) ?? text(q.status) ?? "BROUILLON",
    client: client
      ? {
          name: text(client.name) ?? "",
          addressLine1: text(client.addressLine1),
          postalCode: text(client.postalCode),
          city: text(client.city),
        }
      : null,
    site: text(q.site),
    note: text(q.note),
    lines: listOf(q.lines).flatMap((entry) => {
      const line = objectOf(entry);
      if (!line) return [];
      const unit = isUnit(line.unit) ? line.unit : "PIECE";
      return [
        {
          label: text(line.label) ?? "",
          unit,
          qtyMilli: count(line.qtyMilli) ?? 0,
          unitPriceCents: count(line.unitPriceCents) ?? 0,
          vatBp: count(line.vatBp),
          lineTotalCents: count(line.lineTotalCents) ?? 0,
        },
      ];
    }),
    chargesVat: q.chargesVat !== false,
    vatKnown: q.vatKnown === true,
    byRate: listOf(q.byRate).flatMap((entry) => {
      const row = objectOf(entry);
      const vatBp = row ? count(row.vatBp) : null;
      if (!row || vatBp === null) return [];
      return [{ vatBp, baseCents: count(row.baseCents) ?? 0, vatCents: count(row.vatCents) ?? 0 }];
    }),
    totalHtCents: count(q.totalHtCents) ?? 0,
    totalTtcCents: count(q.totalTtcCents) ?? 0,
    depositBp: count(q.depositBp),
    depositCents: count(q.depositCents),
    signedAt: text(q.signedAt),
    validUntil: text(q.validUntil),
    signBlockers: listOf(q.signBlockers).filter((code): code is string => typeof code === "string"),
    invoice:
      invoice && text(invoice.id)
        ? { id: text(invoice.id) ?? "", number: text(invoice.number), status: text(invoice.status) }
        : null,
    deposits: listOf(q.deposits).flatMap((entry) => {
      const deposit = objectOf(entry);
      const depositId = deposit ? text(deposit.id) : null;
      if (!deposit || !depositId) return [];
      return [
        {
          id: depositId,
          number: text(deposit.number),
          totalTtcCents: count(deposit.totalTtcCents) ?? 0,
          state: text(deposit.state) ?? "BROUILLON",
        },
      ];
    }),
    updatedAt: text(q.updatedAt) ?? "",
    lastEmail:
      lastEmail && text(lastEmail.to) && text(lastEmail.at)
        ? { to: text(lastEmail.to) ?? "", at: text(lastEmail.at) ?? "" }
        : null,
  };
}
