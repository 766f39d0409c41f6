// Bank accounts and matching.

import { EMPTY, get, given, type Id, json, post, type ServiceRecord } from "../declare";

export interface StatementPreview {
  accountId: Id;
  fileBase64: string;
  mapping?: ServiceRecord | null;
}

export const bankOperations = {
  bankAccounts: json(() => get("/bank/accounts")),
  createBankAccount: json((body: { name: string }) => post("/bank/accounts", { name: body.name, last4: null })),
  bankPreview: json((body: StatementPreview) =>
    post("/bank/imports/preview", {
      accountId: body.accountId,
      fileBase64: body.fileBase64,
      ...given({ mapping: body.mapping }),
    }),
  ),
  bankImport: json((statementImport: ServiceRecord) => post("/bank/imports", statementImport)),
  bankImports: json(() => get("/bank/imports")),
  withdrawBankImport: json((importId: Id) => post(`/bank/imports/${importId}/withdraw`, EMPTY)),
  bankToMatch: json(() => get("/bank/to-match")),
  matchBankLine: json((lineId: Id, match: ServiceRecord) => post(`/bank/lines/${lineId}/match`, match)),
  unmatchBank: json((matchId: Id) => post(`/bank/matches/${matchId}/cancel`, EMPTY)),
  urssafPaid: json((body: { declarationId: Id }) => post("/bank/urssaf-paid", body)),
  vatPaid: json((body: { paidUntil: string }) => post("/bank/vat-paid", body)),
  bankAvailable: json(() => get("/bank/available")),
};
