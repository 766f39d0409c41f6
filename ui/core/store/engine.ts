// The outbox engine: sends the waiting field reports, then the waiting quote
// drafts, one pass at a time (across windows under the lock `ardoxa-sync`),
// with back-off, pauses and conflict copies.
import { serviceTimeOf } from "../api/clock-offset";
import { SYNC_LOCK_NAME } from "./constants";
import { CONFLICT_CODES, conflictCopy, syncedDraft } from "./draft-rules";
import type { Clock, WebViewEnvironment } from "./environment";
import { systemClock } from "./environment";
import type { OutboxApi, SyncedQuote } from "./outbox-api";
import { draftsToSend, isDraftWaiting, isDue, nextRunDelay, reportsToSend } from "./pass-plan";
import type { LocalDraft, OutboxEntry } from "./records";
import { asSendFailure, failureOutcome } from "./send-failure";
import type { Store } from "./store";

export interface EngineOptions {
  readonly store: Store;
  readonly api: OutboxApi;
  /** The clock offset to stamp service times with. */
  readonly clockOffset: () => number;
  /** Called after every change the engine makes to an entry or a draft. */
  readonly onChange: () => void;
  /** Called when the service rejected the session (401). */
  readonly onSessionLost: () => void;
  readonly environment: Pick<WebViewEnvironment, "isOnline" | "locks">;
  readonly clock?: Clock;
  readonly newId?: () => string;
}

/** How sending one item ended for the pass. */
type Sent = "next" | "session" | "pause" | "cancelled";

interface QueuedDraft {
  readonly localDraftId: string;
  /** A conflict copy made during this pass; its own conflict waits for the next pass. */
  readonly madeThisPass: boolean;
}

export class OutboxEngine {
  private readonly clock: Clock;
  private readonly newId: () => string;
  private readonly abort = new AbortController();
  private stopped = false;
  private pauseEnd = 0;
  private running: Promise<void> | undefined;
  private resumeWanted = false;
  private timer: unknown;

  constructor(private readonly options: EngineOptions) {
    this.clock = options.clock ?? systemClock;
    this.newId = options.newId ?? (() => crypto.randomUUID());
  }

  /** One pass now; a pass already running is shared. */
  run(): Promise<void> {
    return this.start(false);
  }

  /** A pass as soon as possible. */
  kick(): void {
    void this.start(false);
  }

  /** A pass as soon as possible that ignores every item's wait. */
  resume(): void {
    if (this.running) this.resumeWanted = true;
    else void this.start(true);
  }

  /**
   * No further pass; requests in flight are cancelled. Resolves once the pass
   * that was running has settled, its writes to the store included.
   */
  stop(): Promise<void> {
    this.stopped = true;
    this.resumeWanted = false;
    this.clearTimer();
    this.abort.abort();
    return this.running ?? Promise.resolve();
  }

  get isStopped(): boolean {
    return this.stopped;
  }

  /** No pass runs before this device time (0 when no pause was asked). */
  get pausedUntil(): number {
    return this.pauseEnd;
  }

  /** Whether an automatic pass is planned. */
  get hasPlannedRun(): boolean {
    return this.timer !== undefined;
  }

  private canPass(): boolean {
    return !this.stopped && this.clock.now() >= this.pauseEnd && this.options.environment.isOnline();
  }

  private start(ignoreWaits: boolean): Promise<void> {
    if (this.running) return this.running;
    if (!this.canPass()) return Promise.resolve();
    this.clearTimer();
    const pass = this.underLock(() => this.pass(ignoreWaits)).catch(() => undefined);
    this.running = pass;
    void pass.then(() => {
      this.running = undefined;
      if (this.resumeWanted) {
        this.resumeWanted = false;
        void this.start(true);
      }
    });
    return pass;
  }

  private underLock(work: () => Promise<void>): Promise<void> {
    const locks = this.options.environment.locks;
    if (!locks) return work();
    return locks.request(SYNC_LOCK_NAME, { mode: "exclusive", signal: this.abort.signal }, work);
  }

  private async pass(ignoreWaits: boolean): Promise<void> {
    // Another window may have held the lock for a while.
    if (!this.canPass()) return;
    let ended: Sent | "failed";
    try {
      ended = await this.sendAll(ignoreWaits);
    } catch {
      // A store write failed: what is left waits for the next planned pass.
      ended = "failed";
    }
    if (ended !== "session" && ended !== "cancelled") await this.plan();
  }

  private async sendAll(ignoreWaits: boolean): Promise<Sent> {
    const { store } = this.options;
    const now = this.clock.now();
    for (const entry of reportsToSend(await store.outbox.list(), now, ignoreWaits)) {
      if (this.stopped) return "cancelled";
      const sent = await this.sendReport(entry);
      if (sent !== "next") return sent;
    }
    const queue: QueuedDraft[] = draftsToSend(await store.drafts.list(), now, ignoreWaits).map((draft) => ({
      localDraftId: draft.localDraftId,
      madeThisPass: false,
    }));
    for (let item = queue.shift(); item; item = queue.shift()) {
      if (this.stopped) return "cancelled";
      // Read again: the user may have edited or removed it since the list was taken.
      const draft = await store.drafts.get(item.localDraftId);
      if (!draft || !isDraftWaiting(draft) || !isDue(draft.nextTryAt, now, ignoreWaits)) continue;
      const sent = await this.sendDraft(draft, item.madeThisPass, queue);
      if (sent !== "next") return sent;
    }
    return "next";
  }

  private async sendReport(listed: OutboxEntry): Promise<Sent> {
    const { store, api } = this.options;
    if (!listed.blob) return "next";
    const entry = await store.outbox.updateWith(listed.id, (stored) =>
      stored.state === "A_ENVOYER" && stored.blob ? { state: "ENVOI" } : null,
    );
    if (!entry?.blob) return "next";
    try {
      await api.sendReport(
        entry.missionId,
        {
          id: entry.id,
          content: entry.blob,
          capturedAt: serviceTimeOf(entry.capturedAtLocal, this.options.clockOffset()),
          durationMs: entry.durationMs,
        },
        this.abort.signal,
      );
    } catch (failure) {
      return this.reportFailed(entry.id, failure);
    }
    await store.outbox.markSent(entry.id, this.clock.now());
    this.changed();
    return "next";
  }

  private async reportFailed(id: string, thrown: unknown): Promise<Sent> {
    const { store } = this.options;
    if (this.abort.signal.aborted) {
      // Cancelled: the entry waits as before (the session closes its store only after this write).
      await store.outbox.update(id, { state: "A_ENVOYER" }).catch(() => undefined);
      return "cancelled";
    }
    const failure = asSendFailure(thrown);
    const now = this.clock.now();
    let outcome = failureOutcome(0, failure, now);
    await store.outbox.updateWith(id, (stored) => {
      outcome = failureOutcome(stored.attempts, failure, now);
      return { ...outcome.changes, state: outcome.givenUp ? "PAS_ENVOYE" : "A_ENVOYER" };
    });
    this.changed();
    return this.passAfter(outcome.failureClass, outcome.pausedUntil);
  }

  private async sendDraft(draft: LocalDraft, madeThisPass: boolean, queue: QueuedDraft[]): Promise<Sent> {
    const { store, api } = this.options;
    const editedAt = serviceTimeOf(draft.editedAtLocal, this.options.clockOffset());
    let answer: SyncedQuote;
    try {
      answer = await api.syncQuote(draft, editedAt, this.abort.signal);
    } catch (failure) {
      return this.draftFailed(draft, madeThisPass, queue, failure);
    }
    await store.drafts.modify(draft.localDraftId, (stored) =>
      stored ? syncedDraft(stored, answer, draft.editedAtLocal) : null,
    );
    this.changed();
    return "next";
  }

  private async draftFailed(
    draft: LocalDraft,
    madeThisPass: boolean,
    queue: QueuedDraft[],
    thrown: unknown,
  ): Promise<Sent> {
    const { store } = this.options;
    if (this.abort.signal.aborted) return "cancelled";
    const failure = asSendFailure(thrown);
    if (failure.status === 409 && CONFLICT_CODES.has(failure.code)) {
      const copy = await store.drafts.replace(draft.localDraftId, (stored) =>
        conflictCopy(stored, failure.code, this.newId()),
      );
      this.changed();
      if (copy && !madeThisPass) queue.push({ localDraftId: copy.localDraftId, madeThisPass: true });
      return "next";
    }
    const now = this.clock.now();
    let outcome = failureOutcome(0, failure, now);
    await store.drafts.modify(draft.localDraftId, (stored) => {
      if (!stored) return null;
      outcome = failureOutcome(stored.attempts, failure, now);
      const { problem, ...changes } = outcome.changes;
      // A conflict copy keeps saying what it is a copy of until it is given up.
      const keepProblem = stored.copyOf !== null && !outcome.givenUp;
      return {
        ...stored,
        ...changes,
        problem: problem === undefined || keepProblem ? stored.problem : problem,
        state: outcome.givenUp ? "PAS_ENREGISTRE" : "A_SYNCHRONISER",
      };
    });
    this.changed();
    return this.passAfter(outcome.failureClass, outcome.pausedUntil);
  }

  private passAfter(failureClass: string, pausedUntil: number | undefined): Sent {
    if (failureClass === "session") {
      this.options.onSessionLost();
      return "session";
    }
    if (failureClass === "pause") {
      this.pauseEnd = Math.max(this.pauseEnd, pausedUntil ?? 0);
      return "pause";
    }
    return "next";
  }

  private async plan(): Promise<void> {
    if (this.stopped) return;
    const { store } = this.options;
    const delay = nextRunDelay(await store.outbox.list(), await store.drafts.list(), this.pauseEnd, this.clock.now());
    this.clearTimer();
    if (delay === null || this.stopped) return;
    this.timer = this.clock.setTimeout(() => this.planned(), delay);
  }

  private planned(): void {
    this.timer = undefined;
    // A timer may fire a little before the device clock reaches the pause's end:
    // wait for the rest rather than drop the run.
    const left = this.pauseEnd - this.clock.now();
    if (left > 0 && !this.stopped) this.timer = this.clock.setTimeout(() => this.planned(), left);
    else this.kick();
  }

  private clearTimer(): void {
    if (this.timer === undefined) return;
    this.clock.clearTimeout(this.timer);
    this.timer = undefined;
  }

  private changed(): void {
    try {
      this.options.onChange();
    } catch {
      // a listener's failure is its own
    }
  }
}
