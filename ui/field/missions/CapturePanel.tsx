// The capture panel: two large buttons, "Photo" and "Vocal". Each capture is
// kept on the device in the outbox, waits five seconds in the panel's own
// bar with its cancel button, then leaves as soon as the network allows; the
// panel says what still waits and what could not be sent.

import { useCallback, useEffect, useMemo, useRef, useState, useSyncExternalStore } from "react";
import { useFrame } from "../../core/frame/frame-context";
import { type QueueEntry, ScheduledBarView, useScheduledQueue } from "../../core/scheduled";
import type { ClockSource } from "../../core/scheduled/ScheduledBar";
import {
  CAPTURE_VOLATILE_NOTICE,
  canRetryReport,
  captureFailureMessage,
  type DeviceSession,
  type FieldCapture,
  givenUpReportLine,
  type OutboxEntry,
  putFieldReport,
  REMOVE_REPORT_LABEL,
  REPORT_UNDO_MS,
  RETRY_REPORT_LABEL,
  removeReport,
  retryReport,
  type ScheduledReport,
  staleReportsNotice,
  waitingForNetworkText,
} from "../../core/store";
import type { MyReport } from "./mission-record";
import { photoToSend } from "./photo-encoding";
import type { LadderResult } from "./photo-ladder";
import { clockLength } from "./sent-today";
import {
  browserRecordingPlatform,
  canRecord,
  type RecordedNote,
  type Recording,
  type RecordingPlatform,
  startRecording,
  stopLabel,
} from "./voice-recorder";

export const captureTexts = {
  photo: "Photo",
  voice: "Vocal",
  photoReady: "Photo prête",
  voiceReady: (ms: number) => `Vocal prêt · ${clockLength(ms)}`,
} as const;

export interface CapturePanelProps {
  readonly missionId: string;
  /** The trade pack's closed notice, for the reports refused as closed. */
  readonly closedNotice: string;
  /** The API client's clock offset (service time − device time), in milliseconds. */
  readonly clockOffset: number;
  /** A report the outbox has just sent. */
  readonly onSent?: (report: MyReport) => void;
  /** The device's recording; by default the browser's (none when it cannot record). */
  readonly recording?: RecordingPlatform | null;
  /** Turns a picked picture into the photo to send; by default the browser's JPEG ladder. */
  readonly preparePhoto?: (file: Blob) => Promise<LadderResult>;
}

interface CaptureEntry extends QueueEntry {
  readonly report: ScheduledReport;
}

/** The outbox entries of the device session, read again at each of its notifications. */
function useOutboxEntries(session: DeviceSession): readonly OutboxEntry[] {
  const [entries, setEntries] = useState<readonly OutboxEntry[]>([]);
  useEffect(() => {
    let shown = true;
    const read = () => {
      session.store.outbox.list().then(
        (list) => {
          if (shown) setEntries(list);
        },
        () => undefined,
      );
    };
    const unsubscribe = session.subscribe(read);
    read();
    return () => {
      shown = false;
      unsubscribe();
    };
  }, [session]);
  return entries;
}

/** The panel's own bar, following its queue's countdown, drawn inside the panel. */
function PanelBar({
  entries,
  clock,
  onCancel,
}: {
  readonly entries: readonly CaptureEntry[];
  readonly clock: ClockSource;
  readonly onCancel: (id: string) => void;
}) {
  const now = useSyncExternalStore(clock.subscribeClock, clock.getClock);
  return (
    <div className="capture-panel__bar">
      <ScheduledBarView entries={entries} now={now} onCancel={onCancel} />
    </div>
  );
}

/** The reports given up, each with its line, "Supprimer" and, after too many attempts, "Réessayer". */
function GivenUpList({
  session,
  entries,
  closedNotice,
}: {
  readonly session: DeviceSession;
  readonly entries: readonly OutboxEntry[];
  readonly closedNotice: string;
}) {
  if (entries.length === 0) return null;
  return (
    <ul className="capture-panel__given-up">
      {entries.map((entry) => (
        <li key={entry.id} className="capture-panel__given-up-entry">
          <span>{givenUpReportLine(entry, closedNotice)}</span>
          <span className="button-row">
            {canRetryReport(entry) && (
              <button type="button" className="button" onClick={() => void retryReport(session, entry.id)}>
                {RETRY_REPORT_LABEL}
              </button>
            )}
            <button type="button" className="button" onClick={() => void removeReport(session, entry.id)}>
              {REMOVE_REPORT_LABEL}
            </button>
          </span>
        </li>
      ))}
    </ul>
  );
}

/**
 * A closed mission's reports that could not be sent, so that the worker can
 * still clear them from the phone (they count against the outbox's limit).
 */
export function GivenUpCaptures({
  missionId,
  closedNotice,
}: {
  readonly missionId: string;
  readonly closedNotice: string;
}) {
  const frame = useFrame();
  if (!frame.session) return null;
  return <SessionGivenUp session={frame.session} missionId={missionId} closedNotice={closedNotice} />;
}

function SessionGivenUp({
  session,
  missionId,
  closedNotice,
}: {
  readonly session: DeviceSession;
  readonly missionId: string;
  readonly closedNotice: string;
}) {
  const entries = useOutboxEntries(session).filter((e) => e.missionId === missionId && e.state === "PAS_ENVOYE");
  return <GivenUpList session={session} entries={entries} closedNotice={closedNotice} />;
}

export function CapturePanel(props: CapturePanelProps) {
  const frame = useFrame();
  const session = frame.session;
  if (!session) return null;
  return <Panel {...props} session={session} />;
}

function Panel({
  missionId,
  closedNotice,
  clockOffset,
  onSent,
  recording: givenRecording,
  preparePhoto = photoToSend,
  session,
}: CapturePanelProps & { readonly session: DeviceSession }) {
  const recording = useMemo(
    () => (givenRecording === undefined ? browserRecordingPlatform() : givenRecording),
    [givenRecording],
  );
  const entries = useOutboxEntries(session);
  const [problem, setProblem] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const [recorder, setRecorder] = useState<Recording | null>(null);
  const [elapsed, setElapsed] = useState(0);
  const picker = useRef<HTMLInputElement>(null);
  const [now, setNow] = useState(() => Date.now());

  const queue = useScheduledQueue<CaptureEntry>({
    onElapsed: (entry) => void entry.report.release(),
    onCancelled: (entry) => void entry.report.cancel(),
    onLeave: (left) => {
      for (const entry of left) void entry.report.release();
    },
  });

  // A report the outbox sends while the panel is shown is told to the view once.
  const seen = useRef(new Map<string, OutboxEntry["state"]>());
  const sentTold = useRef(onSent);
  sentTold.current = onSent;
  useEffect(() => {
    for (const entry of entries) {
      const before = seen.current.get(entry.id);
      if (entry.state === "ENVOYE" && before !== undefined && before !== "ENVOYE" && entry.missionId === missionId) {
        sentTold.current?.({
          id: entry.id,
          kind: entry.kind,
          capturedAt: new Date(entry.capturedAtLocal + clockOffset).toISOString(),
          durationMs: entry.durationMs,
          receivedAt: null,
          purged: false,
        });
      }
      seen.current.set(entry.id, entry.state);
    }
    setNow(Date.now());
  }, [entries, missionId, clockOffset]);

  const keep = useCallback(
    async (capture: FieldCapture, label: string) => {
      try {
        // The panel's bar ends the undo window; the outbox's own timer only backs it up.
        const report = await putFieldReport(session, capture, { undoMs: REPORT_UNDO_MS + 1000 });
        queue.schedule({ id: report.id, label, report });
      } catch (failure) {
        setProblem(captureFailureMessage(failure));
      }
    },
    [session, queue],
  );

  const onPicked = async (file: File | undefined) => {
    if (!file) return;
    setProblem(null);
    setBusy(true);
    try {
      const prepared = await preparePhoto(file);
      if (!prepared.ok) {
        setProblem(prepared.message);
        return;
      }
      await keep({ missionId, kind: "PHOTO", blob: prepared.photo, durationMs: null }, captureTexts.photoReady);
    } finally {
      setBusy(false);
      if (picker.current) picker.current.value = "";
    }
  };

  const onRecorded = (note: RecordedNote) => {
    setRecorder(null);
    void keep(
      { missionId, kind: "VOCAL", blob: note.blob, durationMs: note.durationMs },
      captureTexts.voiceReady(note.durationMs),
    );
  };

  const toggleVoice = async () => {
    if (recorder) {
      recorder.stop();
      return;
    }
    if (!recording) return;
    setProblem(null);
    setElapsed(0);
    const started = await startRecording(recording, {
      onElapsed: setElapsed,
      onRecorded,
      onFailed: setProblem,
    });
    setRecorder(started);
  };

  // A recording still running when the panel goes is ended (and kept).
  const running = useRef<Recording | null>(null);
  running.current = recorder;
  useEffect(() => () => running.current?.stop(), []);

  const mine = entries.filter((entry) => entry.missionId === missionId);
  const waiting = waitingForNetworkText(mine, missionId);
  const stale = staleReportsNotice(mine, missionId, now);
  const givenUp = mine.filter((entry) => entry.state === "PAS_ENVOYE");
  const recordingPossible = canRecord(recording);

  return (
    <section className="capture-panel" aria-label={`${captureTexts.photo} et ${captureTexts.voice.toLowerCase()}`}>
      <div className="capture-panel__buttons">
        <button
          type="button"
          className="capture-button"
          disabled={recorder !== null || busy}
          onClick={() => picker.current?.click()}
        >
          {captureTexts.photo}
        </button>
        <input
          ref={picker}
          className="visually-hidden"
          type="file"
          accept="image/*"
          capture="environment"
          tabIndex={-1}
          aria-hidden="true"
          data-capture="photo"
          onChange={(event) => void onPicked(event.target.files?.[0])}
        />
        <button
          type="button"
          className={recorder ? "capture-button capture-button--recording" : "capture-button"}
          disabled={!recordingPossible || busy}
          onClick={() => void toggleVoice()}
        >
          {recorder ? stopLabel(elapsed) : captureTexts.voice}
        </button>
      </div>
      {problem && (
        <p className="notice notice--warning" role="alert">
          {problem}
        </p>
      )}
      <PanelBar entries={queue.scheduled} clock={queue.clock} onCancel={queue.cancel} />
      <div className="capture-panel__status" aria-live="polite">
        {waiting && <p className="capture-panel__line">{waiting}</p>}
        {stale && <p className="notice notice--warning">{stale}</p>}
        {session.volatile && <p className="notice">{CAPTURE_VOLATILE_NOTICE}</p>}
      </div>
      <GivenUpList session={session} entries={givenUp} closedNotice={closedNotice} />
    </section>
  );
}
