// A quote of the list as the service answers it, read defensively: the
// screens never trust a member's type.

export interface QuoteSummary {
  readonly id: string;
  readonly number: string | null;
  readonly status: string;
  readonly displayState: string;
  readonly clientName: string | null;
  readonly totalTtcCents: number;
  readonly updatedAt: string | null;
  readonly validUntil: string | null;
}

type Loose = Record<string, unknown>;

const text = (value: unknown): string | null => (typeof value === "string" ? value : null);

export function readSummaries(value: unknown): QuoteSummary[] {
  if (!Array.isArray(value)) return [];
  return value.flatMap((item: unknown) => {
    const record = (item ?? {}) as Loose;
    const id = text(record.id);
    if (id === null) return [];
    return [
      {
        id,
        number: text(record.number),
        status: text(record.status) ?? "BROUILLON",
        displayState: text(record.displayState) ?? text(record.status) ?? "BROUILLON",
        clientName: text(record.clientName),
        totalTtcCents: typeof record.totalTtcCents === "number" ? record.totalTtcCents : 0,
        updatedAt: text(record.updatedAt),
        validUntil: text(record.validUntil),
      },
    ];
  });
}
