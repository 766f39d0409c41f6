// What the upload operations send.

/** A field report waiting in the outbox, as `sendReport` sends it. */
export interface FieldReportUpload {
  /** The identifier made on the device; a resend is recognised by it. */
  id: string;
  /** The audio or photo, with its media type. */
  content: Blob;
  /** The capture time in the service's time, ISO 8601 UTC. */
  capturedAt: string;
  /** The length of an audio note; null for a photo. */
  durationMs: number | null;
}

/** A dictated recording, as `dictateAudio` sends it. */
export interface DictationRecording {
  /** The audio, with its media type (`audio/webm` is sent when it has none). */
  audio: Blob;
  /** The recording's length in whole seconds. */
  seconds: number;
}

/** The metadata sent with an imported PDF document. */
export interface DocumentImport {
  title: string;
  /** The chosen client, or none. */
  clientId?: string | null;
}
