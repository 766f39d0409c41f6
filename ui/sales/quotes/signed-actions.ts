// Which actions the signed view offers, from the quote's status, its invoice
// and deposit invoices, its deposit rate, what is pending for it and whether
// the frame allows downloads. Active deposits are the deposit invoices that
// are neither drafts nor cancelled by a credit note.

import { shortRateText } from "../../rules/amounts/rates";
import { signedTexts as t } from "./signing-texts";

export type SignedAction =
  | "requestDeposit"
  | "invoice"
  | "deposit"
  | "send"
  | "download"
  | "accept"
  | "refuse"
  | "correct"
  | "mission"
  | "cancel";

export interface ActionSituation {
  readonly status: string;
  readonly hasInvoice: boolean;
  /** The states of the quote's deposit invoices. */
  readonly depositStates: readonly string[];
  readonly depositBp: number | null;
  readonly sendPending: boolean;
  readonly acceptancePending: boolean;
  readonly canDownload: boolean;
}

export interface ActionChoice {
  readonly action: SignedAction;
  readonly label: string;
}

export interface ActionMatrix {
  readonly primary: ActionChoice | null;
  readonly secondary: readonly ActionChoice[];
}

const INACTIVE_DEPOSITS = new Set(["BROUILLON", "ANNULEE_PAR_AVOIR"]);

/** "Créer la mission", worded with the trade pack's noun. */
export function signedActions(s: ActionSituation, missionLabel: string): ActionMatrix {
  const activeDeposits = s.depositStates.some((state) => !INACTIVE_DEPOSITS.has(state));
  const invoiceable = s.status === "ACCEPTE" && !s.hasInvoice;
  const depositFirst = invoiceable && !activeDeposits && s.depositBp !== null;
  const sendable = (s.status === "SIGNE" || s.status === "ACCEPTE") && !s.sendPending;
  const invoice: ActionChoice = { action: "invoice", label: activeDeposits ? t.invoiceBalance : t.invoiceQuote };

  let primary: ActionChoice | null = null;
  if (depositFirst && s.depositBp !== null) {
    primary = { action: "requestDeposit", label: t.requestDepositOf(shortRateText(s.depositBp)) };
  } else if (invoiceable) {
    primary = invoice;
  } else if (sendable && !s.hasInvoice) {
    primary = { action: "send", label: t.send };
  }

  const secondary: ActionChoice[] = [];
  if (depositFirst) secondary.push(invoice);
  if (invoiceable && !depositFirst) {
    secondary.push({ action: "deposit", label: activeDeposits ? t.requestAnotherDeposit : t.requestDeposit });
  }
  if (sendable && primary?.action !== "send") secondary.push({ action: "send", label: t.send });
  if (s.canDownload) secondary.push({ action: "download", label: t.download });
  if (s.status === "SIGNE" && !s.acceptancePending) {
    secondary.push(
      { action: "accept", label: t.clientAccepted },
      { action: "refuse", label: t.clientRefused },
      { action: "correct", label: t.correct },
    );
  }
  if (s.status === "ACCEPTE") {
    secondary.push({ action: "mission", label: missionLabel });
    if (!s.hasInvoice && !activeDeposits) secondary.push({ action: "cancel", label: t.cancel });
  }
  return { primary, secondary };
}
