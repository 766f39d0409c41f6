// The sales domain: clients, catalogue and stock, quotes, invoices and
// electronic invoicing.

import { defineDomain } from "../core/frame/domain";
import { view } from "../core/frame/views";
import { receivedInvoiceMessages } from "./einvoicing/received-invoice-messages";
import { invoiceMessages } from "./invoices/invoice-messages";
import { quoteMessages } from "./quotes/quote-messages";

export const sales = defineDomain({
  name: "sales",
  views: [
    "clients",
    "client",
    "client-fiche",
    "client-nouveau",
    "recherche",
    "catalogue",
    "fiche",
    "saisie",
    "historique",
    "reprendre",
    "devis",
    "devis-brouillon",
    "devis-apercu",
    "devis-signe",
    "devis-envoi",
    "reglages-devis",
    "factures",
    "facture-brouillon",
    "facture-acompte",
  ],
  load: () => import("./sales-screens").then((module) => module.screens),
  messages: {
    contexts: { facture: invoiceMessages, recues: receivedInvoiceMessages },
    everyContext: quoteMessages,
  },
  palette: [
    { id: "nouveau-devis", label: "Nouveau devis", offline: true, open: (frame) => frame.newQuote() },
    { id: "dicter-devis", label: "Dicter un devis", open: (frame) => frame.navigate(view("devis-dictee")) },
    { id: "nouveau-client", label: "Nouveau client", open: (frame) => frame.navigate(view("client-nouveau")) },
    { id: "nouvelle-facture", label: "Nouvelle facture", open: (frame) => frame.newInvoice() },
  ],
});
