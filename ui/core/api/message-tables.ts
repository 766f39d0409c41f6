// The domain tables of error sentences, registered in one place. Each table lives
// with its domain; `errorMessage` looks a code up here.

import { bankMessages } from "../../books/bank/bank-messages";
import { expenseMessages } from "../../books/expenses/expense-messages";
import { receiptMessages } from "../../books/receipts/receipt-messages";
import { missionMessages } from "../../field/missions/mission-messages";
import { planningMessages } from "../../field/planning/planning-messages";
import { receivedInvoiceMessages } from "../../sales/einvoicing/received-invoice-messages";
import { invoiceMessages } from "../../sales/invoices/invoice-messages";
import { quoteMessages } from "../../sales/quotes/quote-messages";

/** Code to sentence. */
export type MessageTable = Readonly<Record<string, string>>;

/** Where a failure is shown; `general` when the view names none. */
export type ErrorContext =
  | "general"
  | "connexion"
  | "acces"
  | "facture"
  | "recues"
  | "missions"
  | "banque"
  | "chiffres"
  | "frais"
  | "planning";

/** The table a context consults before the generic rules. */
export const contextTables: Readonly<Partial<Record<ErrorContext, MessageTable>>> = {
  facture: invoiceMessages,
  recues: receivedInvoiceMessages,
  missions: missionMessages,
  banque: bankMessages,
  chiffres: receiptMessages,
  frais: expenseMessages,
  planning: planningMessages,
};

/** The quote table, consulted in every context after the code rules. */
export const quoteTable: MessageTable = quoteMessages;

/** The table's sentence for the code, if it has one (own entries only). */
export function sentenceIn(table: MessageTable | undefined, code: string): string | undefined {
  return table !== undefined && Object.hasOwn(table, code) ? table[code] : undefined;
}
