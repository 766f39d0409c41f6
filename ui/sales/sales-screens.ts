// The screens of the sales domain, loaded with the domain's chunk.

import type { Screens } from "../core/frame/screen-props";
import { CatalogueListView } from "./catalogue/CatalogueListView";
import { HistoryView } from "./catalogue/HistoryView";
import { ItemSheetView } from "./catalogue/ItemSheetView";
import { StockEntryView } from "./catalogue/StockEntryView";
import { TakeOverView } from "./catalogue/TakeOverView";
import { ClientCardView } from "./clients/ClientCardView";
import { ClientPage } from "./clients/ClientPage";
import { ClientsListView } from "./clients/ClientsListView";
import { NewClientView } from "./clients/NewClientView";
import { SearchView } from "./clients/SearchView";
import { DepositEditorView } from "./invoices/DepositEditor";
import { InvoiceEditorView } from "./invoices/InvoiceEditor";
import { InvoicesListView } from "./invoices/InvoicesListView";
import { QuoteEditorView } from "./quotes/QuoteEditorView";
import { QuotePreviewView } from "./quotes/QuotePreviewView";
import { QuoteSendView } from "./quotes/QuoteSendView";
import { QuoteSettingsView } from "./quotes/QuoteSettingsView";
import { QuotesListView } from "./quotes/QuotesListView";
import { SignedQuoteView } from "./quotes/SignedQuoteView";

export const screens: Screens = {
  clients: ClientsListView,
  client: ClientPage,
  "client-fiche": ClientCardView,
  "client-nouveau": NewClientView,
  recherche: SearchView,
  catalogue: CatalogueListView,
  fiche: ItemSheetView,
  saisie: StockEntryView,
  historique: HistoryView,
  reprendre: TakeOverView,
  devis: QuotesListView,
  "devis-brouillon": QuoteEditorView,
  "devis-apercu": QuotePreviewView,
  "devis-signe": SignedQuoteView,
  "devis-envoi": QuoteSendView,
  "reglages-devis": QuoteSettingsView,
  factures: InvoicesListView,
  "facture-brouillon": InvoiceEditorView,
  "facture-acompte": DepositEditorView,
};
