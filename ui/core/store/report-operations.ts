// Operations the field capture uses on the outbox of field reports.
import { GIVEN_UP_PROBLEM, REPORT_UNDO_MS } from "./constants";
import type { DeviceSession } from "./device-session";
import type { Clock } from "./environment";
import { systemClock } from "./environment";
import type { OutboxEntry, ReportKind } from "./records";

export interface FieldCapture {
  readonly missionId: string;
  readonly kind: ReportKind;
  readonly blob: Blob;
  /** Length of an audio note; null for a photo. */
  readonly durationMs: number | null;
}

/** A report just captured, inside its undo window. */
export interface ScheduledReport {
  readonly id: string;
  /** Ends the undo window now: the report is released for sending. False when already released or cancelled. */
  release(): Promise<boolean>;
  /** Removes the report while it is still in its undo window. False when already released or cancelled. */
  cancel(): Promise<boolean>;
}

export interface PutReportOptions {
  readonly clock?: Clock;
  readonly newId?: () => string;
  /** Undo window; the report is released when it ends. */
  readonly undoMs?: number;
}

/**
 * Puts a captured report in the outbox as `PROGRAMME` (may fail with the
 * store-full error); when the undo window ends (or on release) it becomes
 * `A_ENVOYER` and the outbox is woken; a cancel removes it.
 */
export async function putFieldReport(
  session: DeviceSession,
  capture: FieldCapture,
  options: PutReportOptions = {},
): Promise<ScheduledReport> {
  const clock = options.clock ?? systemClock;
  const entry: OutboxEntry = {
    id: options.newId?.() ?? crypto.randomUUID(),
    missionId: capture.missionId,
    kind: capture.kind,
    blob: capture.blob,
    capturedAtLocal: clock.now(),
    durationMs: capture.durationMs,
    state: "PROGRAMME",
    attempts: 0,
    nextTryAt: 0,
    problem: null,
    sentAt: null,
  };
  await session.store.outbox.put(entry);
  session.notify();

  let settled = false;
  const settle = (): boolean => {
    if (settled) return false;
    settled = true;
    clock.clearTimeout(timer);
    return true;
  };
  const release = async (): Promise<boolean> => {
    if (!settle()) return false;
    await session.store.outbox.updateWith(entry.id, (stored) =>
      stored.state === "PROGRAMME" ? { state: "A_ENVOYER" } : null,
    );
    session.notify();
    session.engine.kick();
    return true;
  };
  const cancel = async (): Promise<boolean> => {
    if (!settle()) return false;
    await session.store.outbox.remove(entry.id);
    session.notify();
    return true;
  };
  const timer = clock.setTimeout(() => void release().catch(() => undefined), options.undoMs ?? REPORT_UNDO_MS);
  return { id: entry.id, release, cancel };
}

/** Whether "Réessayer" applies: given up after too many attempts, with its content. */
export function canRetryReport(entry: OutboxEntry): boolean {
  return entry.state === "PAS_ENVOYE" && entry.problem === GIVEN_UP_PROBLEM && entry.blob !== null;
}

/** "Réessayer": sends a report given up after too many attempts again. False when it does not apply. */
export async function retryReport(session: DeviceSession, id: string): Promise<boolean> {
  const retried = await session.store.outbox.updateWith(id, (stored) =>
    canRetryReport(stored) ? { state: "A_ENVOYER", attempts: 0, nextTryAt: 0, problem: null } : null,
  );
  if (!retried) return false;
  session.notify();
  session.engine.kick();
  return true;
}

export async function removeReport(session: DeviceSession, id: string): Promise<void> {
  await session.store.outbox.remove(id);
  session.notify();
}
