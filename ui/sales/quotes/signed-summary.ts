// The summary lines of a signed quote: when it was signed and until when it
// holds, its state (or the acceptance being recorded), and its sending.

import { shortDate } from "../../rules/dates/date-texts";
import { instantDate, instantTime } from "../../rules/dates/instant-texts";
import { displayStateLabel, type StateLabel } from "./quote-states";
import type { SignedQuoteRecord } from "./signed-quote-record";
import { signedTexts as t } from "./signing-texts";

export interface SignedSummary {
  readonly signed: string | null;
  readonly state: StateLabel;
  readonly sending: string | null;
}

export function signedSummary(
  quote: Pick<SignedQuoteRecord, "signedAt" | "validUntil" | "displayState" | "lastEmail">,
  pending: { readonly acceptance: boolean; readonly send: boolean },
  zone: string | null,
): SignedSummary {
  const signed = quote.signedAt
    ? `${t.signedOn}${instantDate(quote.signedAt, zone)}${quote.validUntil ? `${t.validUntil}${shortDate(quote.validUntil)}` : ""}`
    : null;
  const state = pending.acceptance
    ? { text: t.acceptancePending, tone: "pending" as const }
    : displayStateLabel(quote.displayState, quote.validUntil);
  const sending = pending.send
    ? t.sendPending
    : quote.lastEmail
      ? t.sentOn(instantDate(quote.lastEmail.at, zone), instantTime(quote.lastEmail.at, zone), quote.lastEmail.to)
      : null;
  return { signed, state, sending };
}
