// A prepared action as the service returns it, and its lists. The payload's
// members beyond `to`, `toName`, `subject` and `text` depend on the kind.

export const ACTION_KINDS = [
  "EMAIL",
  "QUOTE_EMAIL",
  "INVOICE_EMAIL",
  "INVOICE_REMINDER",
  "DOCUMENT_EMAIL",
  "DEPOT_EMAIL",
  "REQUEST_REPLY",
] as const;

export type ActionKind = (typeof ACTION_KINDS)[number];

export type ActionStatus = "PENDING_APPROVAL" | "APPROVED" | "EXECUTING" | "DONE" | "FAILED" | "REJECTED";

export interface Slot {
  readonly date: string;
  readonly debut: string;
  readonly fin: string;
  readonly jours?: number | null;
}

export interface ActionPayload {
  readonly to: string;
  readonly toName?: string | null;
  readonly subject: string;
  readonly text: string;
  readonly quoteNumber?: string;
  readonly invoiceNumber?: string;
  readonly totalTtcCents?: number;
  readonly balanceCents?: number;
  readonly step?: number | null;
  readonly fileName?: string;
  readonly variant?: string;
  readonly requestId?: string;
  readonly slot?: Slot | null;
}

export interface PreparedAction {
  readonly id: string;
  readonly kind: ActionKind;
  readonly payload: ActionPayload;
  readonly payloadSha256: string;
  readonly status: ActionStatus;
  readonly executeAt: string | null;
  readonly outcome: "REFUSE" | "ERREUR" | "INCERTAIN" | null;
  readonly createdAt: string;
  /** `DEPOT_EMAIL` only: the link, or null once it is no longer valid. */
  readonly linkUrl?: string | null;
}

type Loose = Record<string, unknown>;
const isObject = (value: unknown): value is Loose => typeof value === "object" && value !== null;

/** An action of the service's answer, or nothing when it does not have an action's shape. */
export function readAction(value: unknown): PreparedAction | null {
  if (!isObject(value) || typeof value.id !== "string" || typeof value.payloadSha256 !== "string") return null;
  if (!ACTION_KINDS.includes(value.kind as ActionKind)) return null;
  const payload = value.payload;
  if (!isObject(payload) || typeof payload.to !== "string") return null;
  if (typeof payload.subject !== "string" || typeof payload.text !== "string") return null;
  return value as unknown as PreparedAction;
}

export interface ActionLists {
  readonly toApprove: readonly PreparedAction[];
  readonly failed: readonly PreparedAction[];
}

export function readActionLists(value: unknown): ActionLists {
  const list = (member: unknown): PreparedAction[] =>
    Array.isArray(member) ? member.map(readAction).filter((a): a is PreparedAction => a !== null) : [];
  return isObject(value)
    ? { toApprove: list(value.toApprove), failed: list(value.failed) }
    : { toApprove: [], failed: [] };
}

/** The name a summary gives the recipient: `toName` when present, else the address. */
export function recipientOf(payload: ActionPayload): string {
  return payload.toName ? payload.toName : payload.to;
}
