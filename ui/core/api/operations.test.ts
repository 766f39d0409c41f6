// @vitest-environment node
// The operation table, held line by line against the service contract: for a
// representative set of operations from every group, what reaches the service
// (method, exact path, body) and the time limit applied.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { ApiClient } from "./client";
import { type LocalService, memoryStorage, sendJson, startLocalService } from "./local-test-service";
import { operationNames } from "./operations";

let service: LocalService;
beforeAll(async () => {
  service = await startLocalService();
});
afterAll(() => service.close());
beforeEach(() => service.answer((_request, response) => sendJson(response, 200, { token: "t" })));

const S = 1000;
const NONE = "none";
const pdf = () => new Blob(["%PDF-1.7"], { type: "application/pdf" });
const draft = {
  localDraftId: "local-1",
  input: { clientId: "c1", site: null, note: null, validityDays: 30, depositBp: null, lines: [] },
  baseEditedAt: null,
};

interface Case {
  call: (client: ApiClient) => Promise<unknown>;
  method: string;
  url: string;
  /** The JSON body; absent: no body. */
  json?: unknown;
  /** Raw bytes sent, as text. */
  raw?: string;
  limit: number | typeof NONE;
}

const groups: Record<string, Record<string, Case>> = {
  "session and team": {
    signup: {
      call: (c) => c.signup({ organizationName: "Dupont", displayName: "Marc", email: "m@d.fr" }),
      method: "POST",
      url: "/auth/signup",
      json: { organizationName: "Dupont", displayName: "Marc", email: "m@d.fr" },
      limit: 120 * S,
    },
    verifyCode: {
      call: (c) => c.verifyCode({ email: "m@d.fr", code: "123456" }),
      method: "POST",
      url: "/auth/login/verify",
      json: { email: "m@d.fr", code: "123456" },
      limit: 120 * S,
    },
    logout: { call: (c) => c.logout(), method: "POST", url: "/auth/logout", json: {}, limit: 10 * S },
    me: { call: (c) => c.me(), method: "GET", url: "/me", limit: 20 * S },
    newPairingCode: {
      call: (c) => c.newPairingCode("u-7"),
      method: "POST",
      url: "/team/u-7/pairing-code",
      json: {},
      limit: 120 * S,
    },
  },
  frame: {
    sendFeedback: {
      call: (c) =>
        c.sendFeedback({ kind: "IDEE", message: "Bien", screen: "accueil", appVersion: "0.1.1", platform: "linux" }),
      method: "POST",
      url: "/feedback",
      json: { kind: "IDEE", message: "Bien", screen: "accueil", appVersion: "0.1.1", platform: "linux" },
      limit: 30 * S,
    },
    search: {
      call: (c) => c.search("chauffe-eau & co/2", new AbortController().signal),
      method: "GET",
      url: "/search?q=chauffe-eau%20%26%20co%2F2",
      limit: 20 * S,
    },
    "exportAccountant (month)": {
      call: (c) => c.exportAccountant({ month: "2030-04" }),
      method: "GET",
      url: "/exports/accountant.zip?month=2030-04",
      limit: 300 * S,
    },
    "exportAccountant (year, folders)": {
      call: (c) => c.exportAccountant({ year: 2030 }, true),
      method: "GET",
      url: "/exports/accountant.zip?year=2030&folders=1",
      limit: 300 * S,
    },
  },
  "company and onboarding": {
    lookup: {
      call: (c) => c.lookup("123 456 789 00012"),
      method: "GET",
      url: "/company/lookup?siret=123%20456%20789%2000012",
      limit: 120 * S,
    },
    saveTradePack: {
      call: (c) => c.saveTradePack({ tradePack: "CHANTIER" }),
      method: "PUT",
      url: "/company/trade-pack",
      json: { tradePack: "CHANTIER" },
      limit: 120 * S,
    },
    deferTaxes: {
      call: (c) => c.deferTaxes(),
      method: "POST",
      url: "/onboarding/taxes/later",
      json: {},
      limit: 120 * S,
    },
    proposeMemory: {
      call: (c) => c.proposeMemory(pdf()),
      method: "POST",
      url: "/company/memory/proposal",
      raw: "%PDF-1.7",
      limit: 300 * S,
    },
    stampBlob: { call: (c) => c.stampBlob(), method: "GET", url: "/company/stamp", limit: 120 * S },
  },
  "home and prepared actions": {
    approveAction: {
      call: (c) => c.approveAction("a1", { payloadSha256: "ab".repeat(32) }),
      method: "POST",
      url: "/actions/a1/approve",
      json: { payloadSha256: "ab".repeat(32) },
      limit: 120 * S,
    },
    adjustAction: {
      call: (c) => c.adjustAction("a1", { subject: "Relance", text: "Bonjour" }),
      method: "PUT",
      url: "/actions/a1",
      json: { subject: "Relance", text: "Bonjour" },
      limit: 120 * S,
    },
    aiBudget: { call: (c) => c.aiBudget(), method: "GET", url: "/ai/budget", limit: 120 * S },
  },
  "catalogue and stock": {
    "catalog (archived)": {
      call: (c) => c.catalog({ archived: true }),
      method: "GET",
      url: "/catalog?archived=1",
      limit: 120 * S,
    },
    "reception (with note)": {
      call: (c) => c.reception("i1", { quantity: "12,5", note: "Livraison" }),
      method: "POST",
      url: "/catalog/i1/reception",
      json: { quantity: "12,5", note: "Livraison" },
      limit: 120 * S,
    },
    "reception (empty note)": {
      call: (c) => c.reception("i1", { quantity: "1", note: "" }),
      method: "POST",
      url: "/catalog/i1/reception",
      json: { quantity: "1" },
      limit: 120 * S,
    },
    "recount (without note)": {
      call: (c) => c.recount("i1", { counted: "0", note: null }),
      method: "POST",
      url: "/catalog/i1/recount",
      json: { counted: "0" },
      limit: 120 * S,
    },
  },
  clients: {
    clients: { call: (c) => c.clients(), method: "GET", url: "/clients", limit: 120 * S },
    "clientsWithSummary (archived)": {
      call: (c) => c.clientsWithSummary({ archived: true }),
      method: "GET",
      url: "/clients?summary=1&archived=1",
      limit: 120 * S,
    },
    "clientOverview (section)": {
      call: (c) => c.clientOverview("c1", { section: "factures" }),
      method: "GET",
      url: "/clients/c1/overview?section=factures",
      limit: 120 * S,
    },
    anonymizeClient: {
      call: (c) => c.anonymizeClient("c1"),
      method: "POST",
      url: "/clients/c1/anonymize",
      json: {},
      limit: 120 * S,
    },
  },
  quotes: {
    "syncQuote (new draft)": {
      call: (c) => c.syncQuote({ ...draft, quoteId: null }, "2030-01-01T10:00:00.000Z"),
      method: "POST",
      url: "/quotes",
      json: { ...draft.input, localDraftId: "local-1", editedAt: "2030-01-01T10:00:00.000Z", baseEditedAt: null },
      limit: 30 * S,
    },
    "syncQuote (known quote)": {
      call: (c) =>
        c.syncQuote({ ...draft, quoteId: "q1", baseEditedAt: "2030-01-01T09:00:00Z" }, "2030-01-01T10:00:00.000Z"),
      method: "PUT",
      url: "/quotes/q1",
      json: { ...draft.input, editedAt: "2030-01-01T10:00:00.000Z", baseEditedAt: "2030-01-01T09:00:00Z" },
      limit: 30 * S,
    },
    signAndStamp: {
      call: (c) => c.signAndStamp("q1", { updatedAt: "2030-01-01T09:00:00Z", totalTtcCents: 123456 }),
      method: "POST",
      url: "/quotes/q1/sign",
      json: { updatedAt: "2030-01-01T09:00:00Z", totalTtcCents: 123456 },
      limit: 120 * S,
    },
    quotePdf: { call: (c) => c.quotePdf("q1"), method: "GET", url: "/quotes/q1/pdf", limit: 120 * S },
    "dictateText (without suggestion)": {
      call: (c) => c.dictateText({ text: "Pose d'un évier chez Martin" }),
      method: "POST",
      url: "/quotes/dictation",
      json: { text: "Pose d'un évier chez Martin" },
      limit: 120 * S,
    },
    "dictateText (with suggestion)": {
      call: (c) => c.dictateText({ text: "Pose", suggestionId: "s1" }),
      method: "POST",
      url: "/quotes/dictation",
      json: { text: "Pose", suggestionId: "s1" },
      limit: 120 * S,
    },
    "dictateText (empty suggestion)": {
      call: (c) => c.dictateText({ text: "Pose", suggestionId: "" }),
      method: "POST",
      url: "/quotes/dictation",
      json: { text: "Pose" },
      limit: 120 * S,
    },
    dictateAudio: {
      call: (c) => c.dictateAudio({ audio: new Blob(["voix"], { type: "audio/webm" }), seconds: 12 }, "s/1"),
      method: "POST",
      url: "/quotes/dictation/audio?suggestionId=s%2F1",
      raw: "voix",
      limit: NONE,
    },
  },
  invoices: {
    setCounterStart: {
      call: (c) => c.setCounterStart({ lastNumber: 41 }),
      method: "POST",
      url: "/invoice-settings/counter-start",
      json: { lastNumber: 41 },
      limit: 120 * S,
    },
    invoiceFromQuote: {
      call: (c) => c.invoiceFromQuote("q1"),
      method: "POST",
      url: "/quotes/q1/invoice",
      json: {},
      limit: 120 * S,
    },
    saveDeposit: {
      call: (c) => c.saveDeposit("f1", { mode: "POURCENTAGE", value: 3000 }),
      method: "PUT",
      url: "/invoices/f1",
      json: { mode: "POURCENTAGE", value: 3000 },
      limit: 120 * S,
    },
    cancelPayment: {
      call: (c) => c.cancelPayment("f1", "p2"),
      method: "POST",
      url: "/invoices/f1/payments/p2/cancel",
      json: {},
      limit: 120 * S,
    },
    setRemindersStopped: {
      call: (c) => c.setRemindersStopped("f1", { stopped: true }),
      method: "PUT",
      url: "/invoices/f1/reminders",
      json: { stopped: true },
      limit: 120 * S,
    },
    einvoiceSend: {
      call: (c) => c.einvoiceSend("f1"),
      method: "POST",
      url: "/invoices/f1/einvoice/send",
      json: {},
      limit: 120 * S,
    },
  },
  "electronic invoicing and received invoices": {
    setVatPeriod: {
      call: (c) => c.setVatPeriod({ vatPeriod: "MENSUELLE" }),
      method: "PUT",
      url: "/settings/vat-period",
      json: { vatPeriod: "MENSUELLE" },
      limit: 120 * S,
    },
    receivedInvoicePdf: {
      call: (c) => c.receivedInvoicePdf("r1"),
      method: "GET",
      url: "/received-invoices/r1/pdf",
      limit: 120 * S,
    },
    unblockReceivedStatus: {
      call: (c) => c.unblockReceivedStatus("r1"),
      method: "POST",
      url: "/received-invoices/r1/status/unblock",
      json: {},
      limit: 120 * S,
    },
  },
  "missions and field reports": {
    missions: { call: (c) => c.missions("OPEN"), method: "GET", url: "/missions?state=OPEN", limit: 120 * S },
    applySuggestion: {
      call: (c) => c.applySuggestion("m1", "s1", { action: "DEVIS" }),
      method: "POST",
      url: "/missions/m1/suggestions/s1/apply",
      json: { action: "DEVIS" },
      limit: 120 * S,
    },
    reportContent: {
      call: (c) => c.reportContent("m1", "r1"),
      method: "GET",
      url: "/missions/m1/reports/r1/content",
      limit: 120 * S,
    },
    fieldMission: { call: (c) => c.fieldMission("m1"), method: "GET", url: "/field/missions/m1", limit: 120 * S },
    sendReport: {
      call: (c) =>
        c.sendReport("m1", {
          id: "r1",
          content: new Blob(["jpeg"]),
          capturedAt: "2030-01-01T09:00:00Z",
          durationMs: null,
        }),
      method: "POST",
      url: "/missions/m1/reports",
      raw: "jpeg",
      limit: 60 * S,
    },
  },
  planning: {
    planningWeek: {
      call: (c) => c.planningWeek("2030-01-07"),
      method: "GET",
      url: "/planning/week?start=2030-01-07",
      limit: 120 * S,
    },
    addCalendar: {
      call: (c) => c.addCalendar({ url: "https://calendar.example/basic.ics", label: "Perso" }),
      method: "POST",
      url: "/planning/calendars",
      json: { url: "https://calendar.example/basic.ics", label: "Perso" },
      limit: 120 * S,
    },
    setAgendaFeedTitles: {
      call: (c) => c.setAgendaFeedTitles({ showTitles: false }),
      method: "PUT",
      url: "/agenda/feed",
      json: { showTitles: false },
      limit: 120 * S,
    },
  },
  "requests inbox": {
    requests: { call: (c) => c.requests(), method: "GET", url: "/requests?etat=actives", limit: 120 * S },
    "requests (ignored)": {
      call: (c) => c.requests({ ignored: true }),
      method: "GET",
      url: "/requests?etat=ignorees",
      limit: 120 * S,
    },
    createRequestReply: {
      call: (c) => c.createRequestReply("d1", { subject: "Devis", text: "Bonjour", slotStartsAt: null }),
      method: "POST",
      url: "/requests/d1/reply",
      json: { subject: "Devis", text: "Bonjour", slotStartsAt: null },
      limit: 120 * S,
    },
    revokeInboundAddress: {
      call: (c) => c.revokeInboundAddress(),
      method: "POST",
      url: "/requests/inbound/revoke",
      json: {},
      limit: 120 * S,
    },
  },
  "administrative folders": {
    "folders (filtered)": {
      call: (c) => c.folders({ archived: false, clientId: "c1", missionId: "m1" }),
      method: "GET",
      url: "/folders?archived=0&clientId=c1&missionId=m1",
      limit: 120 * S,
    },
    "folders (archived)": {
      call: (c) => c.folders({ archived: true }),
      method: "GET",
      url: "/folders?archived=1",
      limit: 120 * S,
    },
    openFolder: {
      call: (c) => c.openFolder({ clientId: "c1", listIds: ["l1"], title: null }),
      method: "POST",
      url: "/folders",
      json: { clientId: "c1", listIds: ["l1"] },
      limit: 120 * S,
    },
    "openFolder (title and mission)": {
      call: (c) => c.openFolder({ clientId: "c1", listIds: ["l1", "l2"], title: "Permis", missionId: "m1" }),
      method: "POST",
      url: "/folders",
      json: { clientId: "c1", listIds: ["l1", "l2"], title: "Permis", missionId: "m1" },
      limit: 120 * S,
    },
    decidePiece: {
      call: (c) => c.decidePiece("f1", "p1", { decision: "ACCEPTER", seenSeq: 3 }),
      method: "POST",
      url: "/folders/f1/pieces/p1/decision",
      json: { decision: "ACCEPTER", seenSeq: 3 },
      limit: 120 * S,
    },
    "decidePiece (no file seen)": {
      call: (c) => c.decidePiece("f1", "p1", { decision: "ACCEPTER", seenSeq: 0 }),
      method: "POST",
      url: "/folders/f1/pieces/p1/decision",
      json: { decision: "ACCEPTER" },
      limit: 120 * S,
    },
    "decidePiece (redo)": {
      call: (c) => c.decidePiece("f1", "p1", { decision: "REFAIRE", reason: "Page illisible" }),
      method: "POST",
      url: "/folders/f1/pieces/p1/decision",
      json: { decision: "REFAIRE", reason: "Page illisible" },
      limit: 120 * S,
    },
    folderZip: { call: (c) => c.folderZip("f1"), method: "GET", url: "/folders/f1/zip", limit: 120 * S },
  },
  "documents to sign": {
    "documents (search)": {
      call: (c) => c.documents({ archived: false, search: "  bail été " }),
      method: "GET",
      url: "/documents?archived=0&q=bail%20%C3%A9t%C3%A9",
      limit: 120 * S,
    },
    "documents (blank search)": {
      call: (c) => c.documents({ archived: true, search: "   " }),
      method: "GET",
      url: "/documents?archived=1",
      limit: 120 * S,
    },
    importDocument: {
      call: (c) => c.importDocument(pdf(), { title: "Bail" }),
      method: "POST",
      url: "/documents",
      raw: "%PDF-1.7",
      limit: 300 * S,
    },
    documentFile: {
      call: (c) => c.documentFile("d1", "v2"),
      method: "GET",
      url: "/documents/d1/versions/v2/file",
      limit: 120 * S,
    },
  },
  "receipts ledger and declarations": {
    microLedger: { call: (c) => c.microLedger(), method: "GET", url: "/micro/receipts", limit: 120 * S },
    "microLedger (year)": {
      call: (c) => c.microLedger(2029),
      method: "GET",
      url: "/micro/receipts?year=2029",
      limit: 120 * S,
    },
    ledgerExport: {
      call: (c) => c.ledgerExport("csv", 2029),
      method: "GET",
      url: "/micro/receipts/export.csv?year=2029",
      limit: 120 * S,
    },
    "microDeclaration (period)": {
      call: (c) => c.microDeclaration("2030-01-01"),
      method: "GET",
      url: "/micro/declaration?period=2030-01-01",
      limit: 120 * S,
    },
    declare: {
      call: (c) => c.declare({ periodStart: "2030-01-01" }),
      method: "POST",
      url: "/micro/declarations",
      json: { periodStart: "2030-01-01" },
      limit: 120 * S,
    },
  },
  "expenses and analytics": {
    analyticsExport: {
      call: (c) => c.analyticsExport("pdf", { from: "2030-01-01", to: "2030-01-31" }),
      method: "GET",
      url: "/analytics/export.pdf?from=2030-01-01&to=2030-01-31",
      limit: 120 * S,
    },
    deleteExpense: {
      call: (c) => c.deleteExpense("e1"),
      method: "DELETE",
      url: "/expenses/entries/e1",
      limit: 120 * S,
    },
    classifyExpense: {
      call: (c) => c.classifyExpense("RECUE", "e1", { category: "CARBURANT" }),
      method: "PUT",
      url: "/expenses/RECUE/e1/classification",
      json: { category: "CARBURANT" },
      limit: 120 * S,
    },
    expensesExport: {
      call: (c) => c.expensesExport({ from: "2030-01-01", to: "2030-03-31" }),
      method: "GET",
      url: "/analytics/export-frais.csv?from=2030-01-01&to=2030-03-31",
      limit: 120 * S,
    },
  },
  "bank accounts and matching": {
    createBankAccount: {
      call: (c) => c.createBankAccount({ name: "Compte pro" }),
      method: "POST",
      url: "/bank/accounts",
      json: { name: "Compte pro", last4: null },
      limit: 120 * S,
    },
    bankPreview: {
      call: (c) => c.bankPreview({ accountId: "b1", fileBase64: "QUJD" }),
      method: "POST",
      url: "/bank/imports/preview",
      json: { accountId: "b1", fileBase64: "QUJD" },
      limit: 120 * S,
    },
    "bankPreview (mapping)": {
      call: (c) =>
        c.bankPreview({
          accountId: "b1",
          fileBase64: "QUJD",
          mapping: { headerRow: 0, date: 0, label: 1, amount: { kind: "SIGNED", col: 2 }, balance: null },
        }),
      method: "POST",
      url: "/bank/imports/preview",
      json: {
        accountId: "b1",
        fileBase64: "QUJD",
        mapping: { headerRow: 0, date: 0, label: 1, amount: { kind: "SIGNED", col: 2 }, balance: null },
      },
      limit: 120 * S,
    },
    unmatchBank: {
      call: (c) => c.unmatchBank("x1"),
      method: "POST",
      url: "/bank/matches/x1/cancel",
      json: {},
      limit: 120 * S,
    },
    vatPaid: {
      call: (c) => c.vatPaid({ paidUntil: "2030-03-31" }),
      method: "POST",
      url: "/bank/vat-paid",
      json: { paidUntil: "2030-03-31" },
      limit: 120 * S,
    },
  },
};

describe.each(Object.entries(groups))("%s", (_group, cases) => {
  it.each(Object.entries(cases))("%s", async (_name, expected) => {
    const limits: number[] = [];
    const client = new ApiClient(service.baseUrl, memoryStorage(), {
      adjustTimeLimit: (declared) => {
        limits.push(declared);
        return declared;
      },
    });

    await expected.call(client);

    expect(service.received).toHaveLength(1);
    const [request] = service.received;
    expect(request?.method).toBe(expected.method);
    expect(request?.url).toBe(expected.url);
    if (expected.json !== undefined) {
      expect(request?.headers["content-type"]).toBe("application/json");
      expect(JSON.parse(request?.body.toString() ?? "")).toEqual(expected.json);
    } else if (expected.raw !== undefined) {
      expect(request?.body.toString()).toBe(expected.raw);
    } else {
      expect(request?.body.length).toBe(0);
      expect(request?.headers["content-type"]).toBeUndefined();
    }
    expect(limits).toEqual(expected.limit === NONE ? [] : [expected.limit]);
  });
});

it("offers every operation of the contract under its name, and no other", () => {
  const contract = [
    // Session and team
    ...["signup", "requestCode", "verifyCode", "pair", "logout", "me", "team", "addFieldUser", "newPairingCode"],
    "disable",
    // Frame
    ...["sendFeedback", "search", "exportAccountant"],
    // Company and onboarding
    ...["onboarding", "lookup", "saveIdentity", "saveTradePack", "previewTaxes", "confirmTaxes", "deferTaxes"],
    ...["saveAccountant", "saveMemory", "deferMemory", "proposeMemory", "saveSignature", "deferSignature"],
    ...["signatureBlob", "stampBlob"],
    // Home and prepared actions
    ...["home", "hideHome", "conservation", "actions", "aiBudget", "action", "approveAction", "cancelAction"],
    ...["rejectAction", "adjustAction", "prepareAgain"],
    // Catalogue and stock
    ...["catalog", "vatCategories", "createItem", "updateItem", "archiveItem", "restoreItem", "reception"],
    ...["recount", "movements"],
    // Clients
    ...["clients", "clientsWithSummary", "clientOverview", "createClient", "updateClient", "archiveClient"],
    ...["restoreClient", "anonymizeClient"],
    // Quotes
    ...["quoteSettings", "saveQuoteSettings", "quotes", "quote", "syncQuote", "discardQuote", "signAndStamp"],
    ...["acceptQuote", "refuseQuote", "cancelQuote", "correctQuote", "quotePdf", "quoteEmailDraft"],
    ...["prepareQuoteEmail", "missionDraft", "dictateText", "dictateAudio"],
    // Invoices
    ...["invoiceSettings", "saveInvoiceSettings", "setCounterStart", "invoices", "invoice", "createInvoice"],
    ...["invoiceFromQuote", "saveInvoice", "depositFromQuote", "saveDeposit", "discardInvoice", "issueInvoice"],
    ...["creditNote", "correctInvoice", "recordPayment", "cancelPayment", "setRemindersStopped"],
    ...["remindersMissingEmail", "invoicePdf", "invoiceEmailDraft", "prepareInvoiceEmail", "einvoiceCheck"],
    "einvoiceSend",
    // Electronic invoicing and received invoices
    ...["einvoiceStatus", "einvoiceActivate", "einvoiceDirectory", "einvoiceReports", "retryReport"],
    ...["setVatPeriod", "einvoiceRefresh", "einvoiceDisconnect", "receivedInvoices", "receivedInvoice"],
    ...["receivedInvoicePdf", "sendReceivedStatus", "cancelReceivedStatus", "unblockReceivedStatus"],
    // Missions and field reports
    ...["missions", "mission", "createMission", "updateMission", "missionStatus", "delayNotice"],
    ...["missionReports", "applySuggestion", "dismissSuggestion", "retryTranscript", "reportContent"],
    ...["fileReportToFolder", "fieldMissions", "fieldMission", "sendReport"],
    // Planning, calendars and agenda feed
    ...["planningWeek", "planningSettings", "savePlanningSettings", "calendars", "addCalendar"],
    ...["removeCalendar", "refreshCalendar", "agendaFeed", "renewAgendaFeed", "revokeAgendaFeed"],
    "setAgendaFeedTitles",
    // Requests inbox
    ...["requests", "requestsCount", "request", "readRequest", "openRequest", "ignoreRequest", "reopenRequest"],
    ...["saveRequestContact", "requestClient", "requestQuote", "requestReply", "createRequestReply"],
    ...["requestReplyNext", "pasteRequest", "inboundAddress", "renewInboundAddress", "revokeInboundAddress"],
    ...["setInboundSenders", "requestLink", "renewRequestLink", "revokeRequestLink"],
    // Administrative folders
    ...["pieceLists", "createPieceList", "updatePieceList", "archivePieceList", "folders", "folder"],
    ...["openFolder", "addFolderPiece", "removeFolderPiece", "decidePiece", "folderFile", "folderZip"],
    ...["signFolderFile", "recheckFolderFile", "eraseFolderFile", "archiveFolder", "folderLink"],
    ...["newFolderLink", "revokeFolderLink", "depotEmailDraft", "prepareDepotEmail"],
    // Documents to sign
    ...["documents", "document", "importDocument", "documentFile", "signDocument", "archiveDocument"],
    ...["documentEmailDraft", "prepareDocumentEmail"],
    // Receipts ledger and declarations
    ...["microLedger", "addReceipt", "cancelReceipt", "ledgerExport", "microDeclaration", "declare"],
    "microThresholds",
    // Expenses and analytics
    ...["analytics", "analyticsExport", "analyticsInsights", "analyzeMonth", "expenses", "addExpense"],
    ...["deleteExpense", "classifyExpense", "linkExpense", "unlinkExpense", "expensesExport"],
    // Bank accounts and matching
    ...["bankAccounts", "createBankAccount", "bankPreview", "bankImport", "bankImports", "withdrawBankImport"],
    ...["bankToMatch", "matchBankLine", "unmatchBank", "urssafPaid", "vatPaid", "bankAvailable"],
  ];
  expect([...operationNames].sort()).toEqual([...contract].sort());
  const client = new ApiClient(service.baseUrl, memoryStorage());
  for (const name of contract) expect(typeof (client as unknown as Record<string, unknown>)[name]).toBe("function");
});
