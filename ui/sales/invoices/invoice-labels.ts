// How an invoice reads: its state (full in the list and the issued view,
// short on the quote's deposit links), its document name, its list prefix,
// the payment delays offered and the label of a line's nature.

import { shortDate } from "../../rules/dates/date-texts";
import { paymentDelayLabel } from "../../rules/legal/invoice-mentions";
import { LINE_NATURE_LABELS, type LineNature } from "../../rules/vocabularies/sale-natures";

export type InvoiceTone = "neutral" | "pending" | "ok";

/** "JJ/MM" of a date "AAAA-MM-JJ". */
const dayAndMonth = (date: string): string => shortDate(date).slice(0, 5);

export interface InvoiceStateLabel {
  readonly text: string;
  readonly tone: InvoiceTone;
}

/** What the state labels read of an invoice or of its summary. */
export interface StateFacts {
  readonly kind: string;
  readonly status: string;
  readonly state: string | null;
  readonly dueOn?: string | null;
  readonly paidOn?: string | null;
  /** The number of the invoice a credit note credits. */
  readonly creditedInvoiceNumber?: string | null;
  /** The number of the credit note that cancels the invoice. */
  readonly cancelledBy?: string | null;
}

/** The full state label: the first matching row wins. */
export function fullStateLabel(facts: StateFacts): InvoiceStateLabel {
  if (facts.status === "BROUILLON") return { text: "Brouillon", tone: "neutral" };
  if (facts.kind === "AVOIR") {
    return {
      text: facts.creditedInvoiceNumber ? `Avoir sur ${facts.creditedInvoiceNumber}` : "Avoir",
      tone: "neutral",
    };
  }
  switch (facts.state) {
    case "EN_RETARD":
      return { text: facts.dueOn ? `En retard depuis le ${dayAndMonth(facts.dueOn)}` : "En retard", tone: "pending" };
    case "PAYEE":
      return { text: facts.paidOn ? `Payée le ${dayAndMonth(facts.paidOn)}` : "Payée", tone: "ok" };
    case "ANNULEE_PAR_AVOIR":
      return {
        text: facts.cancelledBy ? `Annulée par l'avoir ${facts.cancelledBy}` : "Annulée par un avoir",
        tone: "neutral",
      };
    case "A_REMBOURSER":
      return { text: "Trop payé : à rembourser au client", tone: "pending" };
    default:
      return { text: facts.dueOn ? `À payer avant le ${dayAndMonth(facts.dueOn)}` : "À payer", tone: "pending" };
  }
}

/** The short state label of a deposit link. */
export function shortStateLabel(facts: Pick<StateFacts, "status" | "state">): InvoiceStateLabel {
  if (facts.status === "BROUILLON") return { text: "Brouillon", tone: "neutral" };
  switch (facts.state) {
    case "PAYEE":
      return { text: "Payé", tone: "ok" };
    case "EN_RETARD":
      return { text: "En retard", tone: "pending" };
    case "ANNULEE_PAR_AVOIR":
      return { text: "Annulé par un avoir", tone: "neutral" };
    case "A_REMBOURSER":
      return { text: "Trop payé : à rembourser", tone: "pending" };
    default:
      return { text: "À payer", tone: "pending" };
  }
}

/** "Avoir", "Facture d'acompte", "Facture de solde" (an invoice with deductions) or "Facture". */
export function documentName(kind: string, deductionCount: number): string {
  if (kind === "AVOIR") return "Avoir";
  if (kind === "ACOMPTE") return "Facture d'acompte";
  return deductionCount > 0 ? "Facture de solde" : "Facture";
}

/** "Acompte" for a deposit invoice, "Solde" for a balance invoice, else nothing. */
export function listPrefix(kind: string, isBalance: boolean): string | null {
  if (kind === "ACOMPTE") return "Acompte";
  if (isBalance) return "Solde";
  return null;
}

export interface DelayChoice {
  readonly days: number;
  readonly text: string;
}

const OFFERED_DELAYS = [0, 15, 30, 45, 60];

/** 0, 15, 30, 45 and 60 days plus the current value, sorted, none beyond 60. */
export function delayChoices(current: number): readonly DelayChoice[] {
  const days = new Set(OFFERED_DELAYS);
  if (Number.isInteger(current) && current >= 0 && current <= 60) days.add(current);
  return [...days].sort((a, b) => a - b).map((d) => ({ days: d, text: paymentDelayLabel(d) }));
}

export function natureLabel(nature: LineNature): string {
  return LINE_NATURE_LABELS[nature];
}

/** A credit note's amounts are shown negative everywhere. */
export function shownAmount(kind: string, cents: number): number {
  return kind === "AVOIR" && cents !== 0 ? -cents : cents;
}
