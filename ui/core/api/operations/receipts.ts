// Receipts ledger and declarations.

import { EMPTY, file, fileRead, get, type Id, json, optionalQuery, post, type ServiceRecord } from "../declare";

export const receiptOperations = {
  microLedger: json((year?: number) => get(`/micro/receipts${optionalQuery("?", "year", year)}`)),
  addReceipt: json((receipt: ServiceRecord) => post("/micro/receipts", receipt)),
  cancelReceipt: json((receiptId: Id) => post<void>(`/micro/receipts/${receiptId}/cancel`, EMPTY)),
  ledgerExport: fileRead((format: "pdf" | "csv", year: number) =>
    file(`/micro/receipts/export.${format}?year=${year}`),
  ),
  microDeclaration: json((period?: string) => get(`/micro/declaration${optionalQuery("?", "period", period)}`)),
  declare: json((body: { periodStart: string }) => post<void>("/micro/declarations", body)),
  microThresholds: json((year?: number) => get(`/micro/thresholds${optionalQuery("?", "year", year)}`)),
};
