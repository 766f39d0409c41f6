// The API client and what its callers use with it.

export { ApiError } from "./api-error";
export { ApiClient, type ApiClientOptions } from "./client";
export { serviceTimeOf } from "./clock-offset";
export type { Id, ServiceRecord } from "./declare";
export { type ErrorContext, errorMessage } from "./error-message";
export { type DomainMessages, type MessageTable, registerMessages } from "./message-tables";
export { type OperationName, operationNames } from "./operations";
export type { StatementPreview } from "./operations/bank";
export type { DocumentSigning } from "./operations/documents";
export type { Period } from "./operations/expenses";
export type { FolderFilter, FolderOpening, PieceDecision } from "./operations/folders";
export type { ExportPeriod, FeedbackInput } from "./operations/frame";
export type { RequestContact } from "./operations/requests";
export type * from "./records/missions";
export type * from "./records/quotes";
export type * from "./records/session";
export type * from "./records/uploads";
export { SESSION_KEY } from "./session-token";
