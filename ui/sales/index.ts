// The sales domain: clients, catalogue and stock, quotes, invoices and
// electronic invoicing.

import { defineDomain } from "../core/frame/domain";
import { receivedInvoiceMessages } from "./einvoicing/received-invoice-messages";
import { invoiceMessages } from "./invoices/invoice-messages";
import { quoteMessages } from "./quotes/quote-messages";

export const sales = defineDomain({
  name: "sales",
  views: ["catalogue", "fiche", "saisie", "historique", "reprendre"],
  load: () => import("./sales-screens").then((module) => module.screens),
  messages: {
    contexts: { facture: invoiceMessages, recues: receivedInvoiceMessages },
    everyContext: quoteMessages,
  },
});
