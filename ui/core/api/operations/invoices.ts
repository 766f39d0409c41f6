// Invoices: settings, drafts, deposits, issuing, payments, credit notes, reminders.

import { EMPTY, file, fileRead, get, type Id, json, post, put, type ServiceRecord } from "../declare";
import type { PreparedEmail, ShownVersion } from "../records/quotes";

export const invoiceOperations = {
  invoiceSettings: json(() => get("/invoice-settings")),
  saveInvoiceSettings: json((settings: ServiceRecord) => put("/invoice-settings", settings)),
  setCounterStart: json((body: { lastNumber: number }) => post("/invoice-settings/counter-start", body)),
  invoices: json(() => get<ServiceRecord[]>("/invoices", { member: "invoices" })),
  invoice: json((invoiceId: Id) => get(`/invoices/${invoiceId}`)),
  createInvoice: json((invoice: ServiceRecord) => post("/invoices", invoice)),
  invoiceFromQuote: json((quoteId: Id) => post(`/quotes/${quoteId}/invoice`, EMPTY)),
  saveInvoice: json((invoiceId: Id, invoice: ServiceRecord) => put(`/invoices/${invoiceId}`, invoice)),
  depositFromQuote: json((quoteId: Id) => post(`/quotes/${quoteId}/deposit-invoice`, EMPTY)),
  saveDeposit: json((invoiceId: Id, deposit: ServiceRecord) => put(`/invoices/${invoiceId}`, deposit)),
  discardInvoice: json((invoiceId: Id) => post(`/invoices/${invoiceId}/discard`, EMPTY)),
  issueInvoice: json((invoiceId: Id, shown: ShownVersion) => post(`/invoices/${invoiceId}/issue`, shown)),
  creditNote: json((invoiceId: Id, creditNote: ServiceRecord) =>
    post(`/invoices/${invoiceId}/credit-notes`, creditNote),
  ),
  correctInvoice: json((invoiceId: Id) => post(`/invoices/${invoiceId}/correct`, EMPTY)),
  recordPayment: json((invoiceId: Id, payment: ServiceRecord) => post(`/invoices/${invoiceId}/payments`, payment)),
  cancelPayment: json((invoiceId: Id, paymentId: Id) =>
    post(`/invoices/${invoiceId}/payments/${paymentId}/cancel`, EMPTY),
  ),
  setRemindersStopped: json((invoiceId: Id, body: { stopped: boolean }) =>
    put(`/invoices/${invoiceId}/reminders`, body),
  ),
  remindersMissingEmail: json(() => get("/reminders/missing-email")),
  invoicePdf: fileRead((invoiceId: Id) => file(`/invoices/${invoiceId}/pdf`)),
  invoiceEmailDraft: json((invoiceId: Id) => get(`/invoices/${invoiceId}/email-draft`)),
  prepareInvoiceEmail: json((invoiceId: Id, email: ServiceRecord) =>
    post<PreparedEmail>(`/invoices/${invoiceId}/email`, email),
  ),
  einvoiceCheck: json((invoiceId: Id, shown: ShownVersion) => post(`/invoices/${invoiceId}/einvoice-check`, shown)),
  einvoiceSend: json((invoiceId: Id) => post(`/invoices/${invoiceId}/einvoice/send`, EMPTY)),
};
