// Electronic invoicing and received invoices.

import { EMPTY, file, fileRead, get, type Id, json, post, put, type ServiceRecord } from "../declare";

export const einvoicingOperations = {
  einvoiceStatus: json(() => get("/einvoice/status")),
  einvoiceActivate: json(() => post("/einvoice/activation", EMPTY)),
  einvoiceDirectory: json(() => post("/einvoice/directory", EMPTY)),
  einvoiceReports: json(() => get("/einvoice/reports")),
  retryReport: json((reportId: Id) => post(`/einvoice/reports/${reportId}/retry`, EMPTY)),
  setVatPeriod: json((body: { vatPeriod: string }) => put("/settings/vat-period", body)),
  einvoiceRefresh: json(() => post("/einvoice/refresh", EMPTY)),
  einvoiceDisconnect: json(() => post("/einvoice/disconnect", EMPTY)),
  receivedInvoices: json(() => get("/received-invoices")),
  receivedInvoice: json((receivedId: Id) => get(`/received-invoices/${receivedId}`)),
  receivedInvoicePdf: fileRead((receivedId: Id) => file(`/received-invoices/${receivedId}/pdf`)),
  sendReceivedStatus: json((receivedId: Id, status: ServiceRecord) =>
    post(`/received-invoices/${receivedId}/status`, status),
  ),
  cancelReceivedStatus: json((receivedId: Id) => post(`/received-invoices/${receivedId}/status/cancel`, EMPTY)),
  unblockReceivedStatus: json((receivedId: Id) => post(`/received-invoices/${receivedId}/status/unblock`, EMPTY)),
};
