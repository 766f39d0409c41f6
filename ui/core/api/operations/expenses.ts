// Expenses and analytics. Periods are calendar dates "AAAA-MM-JJ".

import { del, file, fileRead, get, type Id, json, post, put, type ServiceRecord } from "../declare";

export interface Period {
  from: string;
  to: string;
}

export const expenseOperations = {
  analytics: json((period: Period) => get(`/analytics?from=${period.from}&to=${period.to}`)),
  analyticsExport: fileRead((format: "pdf" | "csv", period: Period) =>
    file(`/analytics/export.${format}?from=${period.from}&to=${period.to}`),
  ),
  analyticsInsights: json((period: Period) => get(`/analytics/insights?from=${period.from}&to=${period.to}`)),
  analyzeMonth: json((body: Period) => post("/analytics/insights", body)),
  expenses: json((period: Period) => get(`/expenses?from=${period.from}&to=${period.to}`)),
  addExpense: json((expense: ServiceRecord) => post("/expenses/entries", expense)),
  deleteExpense: json((entryId: Id) => del(`/expenses/entries/${entryId}`)),
  classifyExpense: json((source: string, expenseId: Id, classification: ServiceRecord) =>
    put(`/expenses/${source}/${expenseId}/classification`, classification),
  ),
  linkExpense: json((body: { bankLineId: Id; doc: { source: string; id: Id } }) => post("/expenses/links", body)),
  unlinkExpense: json((linkId: Id) => del(`/expenses/links/${linkId}`)),
  expensesExport: fileRead((period: Period) => file(`/analytics/export-frais.csv?from=${period.from}&to=${period.to}`)),
};
