// An invoice of the list as the service answers it, read defensively.

export interface InvoiceSummary {
  readonly id: string;
  readonly kind: string;
  readonly status: string;
  readonly number: string | null;
  readonly state: string | null;
  readonly clientName: string | null;
  readonly totalTtcCents: number;
  readonly dueOn: string | null;
  readonly paidOn: string | null;
  readonly creditedInvoiceNumber: string | null;
  readonly cancelledBy: string | null;
  readonly isBalance: boolean;
  /** The e-invoicing status's label, when the invoice went through the platform. */
  readonly einvoiceLabel: string | null;
}

type Loose = Record<string, unknown>;

const text = (value: unknown): string | null => (typeof value === "string" ? value : null);

export function readInvoiceSummaries(value: unknown): InvoiceSummary[] {
  if (!Array.isArray(value)) return [];
  return value.flatMap((item: unknown) => {
    const record = (item ?? {}) as Loose;
    const id = text(record.id);
    if (id === null) return [];
    const einvoice = (record.einvoice ?? null) as Loose | null;
    return [
      {
        id,
        kind: text(record.kind) ?? "FACTURE",
        status: text(record.status) ?? "BROUILLON",
        number: text(record.number),
        state: text(record.state),
        clientName: text(record.clientName),
        totalTtcCents: typeof record.totalTtcCents === "number" ? record.totalTtcCents : 0,
        dueOn: text(record.dueOn),
        paidOn: text(record.paidOn),
        creditedInvoiceNumber: text(record.creditedInvoiceNumber),
        cancelledBy: text(record.cancelledBy),
        isBalance: record.isBalance === true,
        einvoiceLabel: einvoice ? (text(einvoice.label) ?? text(einvoice.status)) : null,
      },
    ];
  });
}
