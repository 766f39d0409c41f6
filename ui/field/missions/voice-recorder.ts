// Recording a voice note: the first audio type the device supports, a
// recording that stops by itself at two minutes, and a length kept between
// 1 and 120 000 ms. The platform (microphone, recorder, clock) is given, so
// that the rules run with fakes in tests.

import { clockLength } from "./sent-today";

export const AUDIO_TYPES = [
  "audio/webm;codecs=opus",
  "audio/webm",
  "audio/mp4",
  "audio/ogg;codecs=opus",
  "audio/ogg",
] as const;

export const MAX_RECORDING_MS = 120_000;
const TICK_MS = 200;

export const MICROPHONE_BLOCKED = "Le micro est bloqué : autorisez-le dans les réglages du téléphone.";

/** "Arrêter · 0:42 / 2:00". */
export function stopLabel(elapsedMs: number): string {
  const elapsed = Math.min(MAX_RECORDING_MS, Math.max(0, elapsedMs));
  const seconds = Math.floor(elapsed / 1000);
  return `Arrêter · ${Math.floor(seconds / 60)}:${String(seconds % 60).padStart(2, "0")} / ${clockLength(MAX_RECORDING_MS)}`;
}

/** The first of the audio types the device can record; none when it can record none. */
export function chooseAudioType(isSupported: (type: string) => boolean): string | null {
  return AUDIO_TYPES.find((type) => isSupported(type)) ?? null;
}

/** A recording's length, kept between 1 and 120 000 ms. */
export function keptLength(ms: number): number {
  return Math.min(MAX_RECORDING_MS, Math.max(1, Math.round(ms)));
}

/** What the rules need of the browser's MediaRecorder. */
export interface RecorderLike {
  readonly mimeType: string;
  ondataavailable: ((event: { readonly data: Blob }) => void) | null;
  onstop: (() => void) | null;
  start(timesliceMs?: number): void;
  stop(): void;
}

export interface RecordingPlatform {
  getMicrophone(): Promise<{ stop(): void }>;
  createRecorder(microphone: unknown, mimeType: string): RecorderLike;
  isTypeSupported(type: string): boolean;
  now(): number;
  setTimeout(run: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
  setInterval(run: () => void, ms: number): unknown;
  clearInterval(handle: unknown): void;
}

export interface RecordedNote {
  readonly blob: Blob;
  readonly durationMs: number;
}

export interface RecordingCallbacks {
  /** Every tick while recording, with the time elapsed. */
  onElapsed(elapsedMs: number): void;
  onRecorded(note: RecordedNote): void;
  /** The microphone was refused or could not start: the sentence to show. */
  onFailed(message: string): void;
}

export interface Recording {
  /** Ends the recording; the note is given to `onRecorded`. */
  stop(): void;
}

/** Whether the device can record at all. */
export function canRecord(platform: Pick<RecordingPlatform, "isTypeSupported"> | null): boolean {
  return platform !== null && chooseAudioType((t) => platform.isTypeSupported(t)) !== null;
}

export async function startRecording(
  platform: RecordingPlatform,
  callbacks: RecordingCallbacks,
): Promise<Recording | null> {
  const type = chooseAudioType((t) => platform.isTypeSupported(t));
  if (type === null) {
    callbacks.onFailed(MICROPHONE_BLOCKED);
    return null;
  }
  let microphone: { stop(): void };
  let recorder: RecorderLike;
  try {
    microphone = await platform.getMicrophone();
    recorder = platform.createRecorder(microphone, type);
  } catch {
    callbacks.onFailed(MICROPHONE_BLOCKED);
    return null;
  }
  const chunks: Blob[] = [];
  const startedAt = platform.now();
  let stoppedAt: number | null = null;
  recorder.ondataavailable = (event) => {
    if (event.data.size > 0) chunks.push(event.data);
  };
  recorder.onstop = () => {
    microphone.stop();
    const durationMs = keptLength((stoppedAt ?? platform.now()) - startedAt);
    callbacks.onRecorded({ blob: new Blob(chunks, { type: recorder.mimeType || type }), durationMs });
  };
  const ticker = platform.setInterval(() => callbacks.onElapsed(platform.now() - startedAt), TICK_MS);
  const stop = () => {
    if (stoppedAt !== null) return;
    stoppedAt = platform.now();
    platform.clearInterval(ticker);
    platform.clearTimeout(limit);
    recorder.stop();
  };
  const limit = platform.setTimeout(stop, MAX_RECORDING_MS);
  recorder.start(1000);
  callbacks.onElapsed(0);
  return { stop };
}

/** The browser's own microphone and recorder; none when the page cannot record. */
export function browserRecordingPlatform(): RecordingPlatform | null {
  if (typeof MediaRecorder === "undefined" || !navigator.mediaDevices?.getUserMedia) return null;
  return {
    async getMicrophone() {
      const stream = await navigator.mediaDevices.getUserMedia({ audio: true });
      const stop = () => {
        for (const track of stream.getTracks()) track.stop();
      };
      return Object.assign(stream, { stop });
    },
    createRecorder: (microphone, mimeType) => {
      const recorder = new MediaRecorder(microphone as MediaStream, { mimeType });
      const like: RecorderLike = {
        get mimeType() {
          return recorder.mimeType;
        },
        ondataavailable: null,
        onstop: null,
        start: (timesliceMs) => recorder.start(timesliceMs),
        stop: () => recorder.stop(),
      };
      recorder.ondataavailable = (event) => like.ondataavailable?.(event);
      recorder.onstop = () => like.onstop?.();
      return like;
    },
    isTypeSupported: (type) => MediaRecorder.isTypeSupported(type),
    now: () => Date.now(),
    setTimeout: (run, ms) => window.setTimeout(run, ms),
    clearTimeout: (handle) => window.clearTimeout(handle as number),
    setInterval: (run, ms) => window.setInterval(run, ms),
    clearInterval: (handle) => window.clearInterval(handle as number),
  };
}
