// The deposit editor's form: the mode chosen, the two fields as typed, the
// date; the live amount asked and the checks of "Voir et émettre".

import { parseMoney } from "../../rules/amounts/money";
import { percentInputText } from "../../rules/amounts/rates";
import { isCalendarDate } from "../../rules/dates/calendar-date";
import { DEPOSIT_MODES, type DepositMode } from "../../rules/totals/deposit";
import { shareOfTotal } from "../../rules/totals/share";
import { depositTexts as t } from "./invoice-texts";

export interface DepositForm {
  readonly mode: DepositMode;
  readonly percentage: string;
  readonly amount: string;
  readonly operationDate: string;
}

/** What the editor reads of the deposit draft. */
export interface DepositFacts {
  readonly mode: DepositMode;
  readonly value: number | null;
  readonly quoteDepositBp: number | null;
  readonly quoteTotalTtcCents: number;
  readonly alreadyRequestedCents: number;
  readonly remainingCents: number;
  /** The draft's own total as the service computed it. */
  readonly totalTtcCents: number;
}

type Loose = Record<string, unknown> | null | undefined;
const numberOr = (value: unknown, fallback: number) => (typeof value === "number" ? value : fallback);

export function depositFactsOf(record: unknown): DepositFacts {
  const invoice = record as Loose;
  const deposit = invoice?.deposit as Loose;
  const mode = (DEPOSIT_MODES as readonly unknown[]).includes(deposit?.mode)
    ? (deposit?.mode as DepositMode)
    : "POURCENTAGE";
  return {
    mode,
    value: typeof deposit?.value === "number" ? deposit.value : null,
    quoteDepositBp: typeof deposit?.quoteDepositBp === "number" ? deposit.quoteDepositBp : null,
    quoteTotalTtcCents: numberOr(deposit?.quoteTotalTtcCents, 0),
    alreadyRequestedCents: numberOr(deposit?.alreadyRequestedCents, 0),
    remainingCents: numberOr(deposit?.remainingCents, 0),
    totalTtcCents: numberOr(invoice?.totalTtcCents, 0),
  };
}

/** The fields as the draft fills them: each with its stored value only in its own mode. */
export function depositFormOf(facts: DepositFacts, operationDate: unknown): DepositForm {
  const text = (mode: DepositMode) =>
    facts.mode === mode && facts.value !== null ? percentInputText(facts.value) : "";
  return {
    mode: facts.mode,
    percentage: text("POURCENTAGE"),
    amount: text("MONTANT"),
    operationDate: typeof operationDate === "string" ? operationDate : "",
  };
}

/** The amount asked as shown live, or null when nothing is shown. */
export function liveDepositCents(form: DepositForm, facts: DepositFacts): number | null {
  switch (form.mode) {
    case "DEVIS":
      return facts.mode === "DEVIS" ? facts.totalTtcCents : null;
    case "POURCENTAGE": {
      const bp = parseMoney(form.percentage);
      return bp !== null && bp > 0 && bp <= 10_000 ? shareOfTotal(facts.quoteTotalTtcCents, bp) : null;
    }
    case "MONTANT": {
      const cents = parseMoney(form.amount);
      return cents !== null && cents > 0 ? cents : null;
    }
    default:
      return null;
  }
}

export interface DepositRequest {
  readonly mode: DepositMode;
  readonly value: number | null;
  readonly operationDate: string;
}

/** The deposit to save, or the message that stops it, in this order: the value, then the date. */
export function checkDeposit(form: DepositForm): DepositRequest | { readonly problem: string } {
  let value: number | null = null;
  if (form.mode === "POURCENTAGE") {
    value = parseMoney(form.percentage);
    if (value === null || value <= 0 || value > 10_000) return { problem: t.percentageProblem };
  } else if (form.mode === "MONTANT") {
    value = parseMoney(form.amount);
    if (value === null || value <= 0) return { problem: t.amountProblem };
  }
  if (!isCalendarDate(form.operationDate)) return { problem: t.dateProblem };
  return { mode: form.mode, value, operationDate: form.operationDate };
}
