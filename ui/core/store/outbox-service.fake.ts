// A scripted stand-in for the service's side of the outbox: it keeps the
// reports it accepted (recognising a resend by its id) and the quotes made
// from drafts (recognising a repeated creation by its `localDraftId`,
// refusing stale versions and signed quotes), and fails on demand.
import { ApiError } from "../api/api-error";
import type { FieldReportUpload, QuoteDraftToSync, SessionApi, SyncedQuote } from "./outbox-api";
import type { QuoteInput } from "./records";

export interface AcceptedReport {
  readonly missionId: string;
  readonly content: string;
  readonly type: string;
  readonly capturedAt: string;
  readonly durationMs: number | null;
  /** How many times the service stored it (a recognised resend does not count). */
  stored: number;
}

export interface ServiceQuote {
  readonly id: string;
  readonly localDraftId: string;
  input: QuoteInput;
  editedAt: string;
  status: "BROUILLON" | "SIGNE";
}

export type Operation = "sendReport" | "syncQuote" | "me";

/**
 * What the service does with one call: answer, fail before doing anything,
 * or do the work and lose the answer (the caller sees status 0).
 */
export type Behaviour = "ok" | "lost-answer" | ApiError;

export interface Call {
  readonly operation: Operation;
  readonly method?: "POST" | "PUT";
  readonly id: string;
  readonly editedAt?: string;
}

interface Hold {
  reached: () => void;
  released: Promise<void>;
}

export class FakeOutboxService implements SessionApi {
  clockOffset: number | undefined;
  readonly reports = new Map<string, AcceptedReport>();
  readonly quotes = new Map<string, ServiceQuote>();
  readonly calls: Call[] = [];
  /** Decides each call not scripted by `failNext`; "ok" by default. */
  behaviour: (call: Call) => Behaviour = () => "ok";
  private readonly scripted = new Map<Operation, Behaviour[]>();
  private readonly holds = new Map<Operation, Hold[]>();
  private versions = 0;

  /** The next calls of this operation behave as given, in order. */
  failNext(operation: Operation, ...behaviours: Behaviour[]): void {
    this.scripted.set(operation, [...(this.scripted.get(operation) ?? []), ...behaviours]);
  }

  /** The next call of this operation waits for `release`; `reached` resolves when it arrives. */
  holdNext(operation: Operation): { reached: Promise<void>; release: () => void } {
    let reached!: () => void;
    let release!: () => void;
    const arrived = new Promise<void>((resolve) => {
      reached = resolve;
    });
    const released = new Promise<void>((resolve) => {
      release = resolve;
    });
    this.holds.set(operation, [...(this.holds.get(operation) ?? []), { reached, released }]);
    return { reached: arrived, release };
  }

  /** Drops the holds no call has reached yet. */
  dropHolds(): void {
    this.holds.clear();
  }

  private async arrive(call: Call, signal: AbortSignal | undefined): Promise<Behaviour> {
    if (signal?.aborted) throw new ApiError(0, "ARRETE");
    this.calls.push(call);
    const hold = this.holds.get(call.operation)?.shift();
    if (hold) {
      hold.reached();
      await new Promise<void>((resolve, reject) => {
        const aborted = () => reject(new ApiError(0, "ARRETE"));
        signal?.addEventListener("abort", aborted, { once: true });
        void hold.released.then(() => {
          signal?.removeEventListener("abort", aborted);
          resolve();
        });
      });
    } else {
      await Promise.resolve();
    }
    const behaviour = this.scripted.get(call.operation)?.shift() ?? this.behaviour(call);
    if (behaviour instanceof ApiError) throw behaviour;
    return behaviour;
  }

  private finish<T>(behaviour: Behaviour, result: T): T {
    if (behaviour === "lost-answer") throw new ApiError(0, "RESEAU");
    return result;
  }

  async me(): Promise<unknown> {
    const behaviour = await this.arrive({ operation: "me", id: "me" }, undefined);
    return this.finish(behaviour, { role: "ADMIN", serverTime: new Date().toISOString() });
  }

  async sendReport(missionId: string, report: FieldReportUpload, signal?: AbortSignal): Promise<unknown> {
    const behaviour = await this.arrive({ operation: "sendReport", id: report.id }, signal);
    const content = await report.content.text();
    const known = this.reports.get(report.id);
    if (known && known.content !== content) throw new ApiError(409, "CONFLIT");
    if (!known) {
      this.reports.set(report.id, {
        missionId,
        content,
        type: report.content.type,
        capturedAt: report.capturedAt,
        durationMs: report.durationMs,
        stored: 1,
      });
    }
    return this.finish(behaviour, { id: report.id });
  }

  private newVersion(): string {
    this.versions += 1;
    return new Date(Date.UTC(2030, 0, 1) + this.versions * 1000).toISOString();
  }

  async syncQuote(draft: QuoteDraftToSync, editedAt: string, signal?: AbortSignal): Promise<SyncedQuote> {
    const method = draft.quoteId === null ? "POST" : "PUT";
    const behaviour = await this.arrive({ operation: "syncQuote", method, id: draft.localDraftId, editedAt }, signal);
    let quote: ServiceQuote | undefined;
    if (draft.quoteId === null) {
      quote = [...this.quotes.values()].find((q) => q.localDraftId === draft.localDraftId);
      if (quote && quote.status !== "BROUILLON") throw new ApiError(409, "PAS_UN_BROUILLON");
      if (!quote) {
        quote = {
          id: `q-${this.quotes.size + 1}`,
          localDraftId: draft.localDraftId,
          input: draft.input,
          editedAt: "",
          status: "BROUILLON",
        };
        this.quotes.set(quote.id, quote);
      }
    } else {
      quote = this.quotes.get(draft.quoteId);
      if (!quote) throw new ApiError(404, "INTROUVABLE");
      if (quote.status !== "BROUILLON") throw new ApiError(409, "PAS_UN_BROUILLON");
      if (draft.baseEditedAt !== quote.editedAt) throw new ApiError(409, "VERSION_PLUS_RECENTE");
    }
    quote.input = structuredClone(draft.input);
    quote.editedAt = this.newVersion();
    return this.finish(behaviour, { id: quote.id, editedAt: quote.editedAt });
  }

  /** Another device edits the quote: the drafts that started from the old version are now stale. */
  editElsewhere(quoteId: string): void {
    const quote = this.quotes.get(quoteId);
    if (quote) quote.editedAt = this.newVersion();
  }

  /** The owner signs the quote elsewhere: it is no longer a draft. */
  sign(quoteId: string): void {
    const quote = this.quotes.get(quoteId);
    if (quote) quote.status = "SIGNE";
  }

  count(operation: Operation): number {
    return this.calls.filter((call) => call.operation === operation).length;
  }
}
