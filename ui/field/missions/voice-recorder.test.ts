// The voice recorder over a fake microphone and recorder, on fake timers.
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  chooseAudioType,
  MICROPHONE_BLOCKED,
  type RecordedNote,
  type RecorderLike,
  type RecordingPlatform,
  startRecording,
  stopLabel,
} from "./voice-recorder";

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
});

function fakePlatform(options: { supported?: readonly string[]; microphone?: "refused" } = {}) {
  const made: RecorderLike[] = [];
  const microphone = { stop: vi.fn() };
  const platform: RecordingPlatform = {
    getMicrophone: async () => {
      if (options.microphone === "refused") throw new DOMException("denied", "NotAllowedError");
      return microphone;
    },
    createRecorder: (_microphone, mimeType) => {
      const recorder: RecorderLike = {
        mimeType,
        ondataavailable: null,
        onstop: null,
        start: () => undefined,
        stop: () => {
          recorder.ondataavailable?.({ data: new Blob(["opus"], { type: mimeType }) });
          recorder.onstop?.();
        },
      };
      made.push(recorder);
      return recorder;
    },
    isTypeSupported: (type) => (options.supported ?? ["audio/webm"]).includes(type),
    now: () => Date.now(),
    setTimeout: (run, ms) => setTimeout(run, ms),
    clearTimeout: (handle) => clearTimeout(handle as ReturnType<typeof setTimeout>),
    setInterval: (run, ms) => setInterval(run, ms),
    clearInterval: (handle) => clearInterval(handle as ReturnType<typeof setInterval>),
  };
  return { platform, made, microphone };
}

function callbacks() {
  const notes: RecordedNote[] = [];
  const failures: string[] = [];
  const elapsed: number[] = [];
  return {
    notes,
    failures,
    elapsed,
    given: {
      onElapsed: (ms: number) => elapsed.push(ms),
      onRecorded: (note: RecordedNote) => notes.push(note),
      onFailed: (message: string) => failures.push(message),
    },
  };
}

describe("the voice recorder", () => {
  it("left running, stops by itself at 2:00 with 120 000 ms and frees the microphone", async () => {
    const { platform, microphone } = fakePlatform();
    const told = callbacks();
    await startRecording(platform, told.given);
    await vi.advanceTimersByTimeAsync(119_000);
    expect(told.notes).toEqual([]);
    expect(stopLabel(told.elapsed.at(-1) ?? 0)).toBe("Arrêter · 1:59 / 2:00");
    await vi.advanceTimersByTimeAsync(5_000);
    expect(told.notes.map((n) => n.durationMs)).toEqual([120_000]);
    expect(told.notes[0]?.blob.type).toBe("audio/webm");
    expect(microphone.stop).toHaveBeenCalledOnce();
  });

  it("stopped by hand keeps its length, at least 1 ms, and stops once", async () => {
    const { platform } = fakePlatform();
    const told = callbacks();
    const recording = await startRecording(platform, told.given);
    recording?.stop();
    await vi.advanceTimersByTimeAsync(3_000);
    recording?.stop();
    expect(told.notes.map((n) => n.durationMs)).toEqual([1]);
  });

  it.each([
    ["the device records no audio type", fakePlatform({ supported: [] })],
    ["the microphone is refused", fakePlatform({ microphone: "refused" })],
  ])("when %s, says the microphone is blocked", async (_case, { platform }) => {
    const told = callbacks();
    expect(await startRecording(platform, told.given)).toBeNull();
    expect(told.failures).toEqual([MICROPHONE_BLOCKED]);
  });

  it("takes the first audio type the device supports, in order", () => {
    expect(chooseAudioType((t) => ["audio/ogg", "audio/mp4"].includes(t))).toBe("audio/mp4");
    expect(chooseAudioType((t) => t.startsWith("audio/webm"))).toBe("audio/webm;codecs=opus");
    expect(chooseAudioType(() => false)).toBeNull();
  });
});
