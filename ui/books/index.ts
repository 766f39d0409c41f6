// The bookkeeping domain: receipts and declarations, expenses and analytics,
// bank accounts and matching.

import { defineDomain } from "../core/frame/domain";
import { bankMessages } from "./bank/bank-messages";
import { expenseMessages } from "./expenses/expense-messages";
import { receiptMessages } from "./receipts/receipt-messages";

export const books = defineDomain({
  name: "books",
  views: [],
  messages: { contexts: { banque: bankMessages, chiffres: receiptMessages, frais: expenseMessages } },
});
