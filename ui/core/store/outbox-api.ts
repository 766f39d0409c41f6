// The service operations the store and its engine call, as the API client
// offers them (same names and arguments); the client satisfies these
// interfaces, and tests give a scripted stand-in.
import type { FieldReportUpload, QuoteDraftToSync, SyncedQuote } from "../api";

export type { FieldReportUpload, QuoteDraftToSync, SyncedQuote };

export interface OutboxApi {
  /** Creates (no `quoteId`) or updates the quote of a local draft, stamped `editedAt` in service time. */
  syncQuote(draft: QuoteDraftToSync, editedAt: string, signal?: AbortSignal): Promise<SyncedQuote>;
  sendReport(missionId: string, report: FieldReportUpload, signal?: AbortSignal): Promise<unknown>;
}

/** What the device session needs of the API client. */
export interface SessionApi extends OutboxApi {
  /** Milliseconds to add to the device clock to get the service's; absent before the first answer. */
  readonly clockOffset: number | undefined;
  me(): Promise<unknown>;
}

/** The reads of the offline prefetch. */
export interface PrefetchApi {
  clients(): Promise<unknown>;
  vatCategories(): Promise<unknown>;
  catalog(): Promise<unknown>;
  quoteSettings(): Promise<unknown>;
  missions(state: "OPEN"): Promise<unknown>;
  mission(missionId: string): Promise<unknown>;
  quotes(): Promise<unknown>;
  quote(quoteId: string): Promise<unknown>;
  fieldMissions(): Promise<unknown>;
  fieldMission(missionId: string): Promise<unknown>;
}
