// Records of missions and field reports as the service answers them; the
// mission views read the answers defensively into these.

export type MissionStatus = "A_FAIRE" | "COMMENCEE" | "TERMINEE" | "ANNULEE";

export interface Assignee {
  readonly id: string;
  readonly name: string;
}

/** The owner's mission. */
export interface Mission {
  readonly id: string;
  readonly title: string;
  readonly status: MissionStatus;
  readonly clientId: string | null;
  readonly clientName: string | null;
  readonly quoteId: string | null;
  readonly quoteNumber: string | null;
  readonly place: string | null;
  readonly contactName: string | null;
  readonly contactPhone: string | null;
  readonly scheduledOn: string | null;
  readonly startsAt: string | null;
  readonly startTime: string | null;
  readonly durationMinutes: number | null;
  readonly endsOn: string | null;
  readonly steps: readonly string[];
  readonly instructions: string | null;
  readonly startedAt: string | null;
  readonly closedAt: string | null;
  readonly assignees: readonly Assignee[];
  readonly reportCount: number;
  readonly toReview: boolean;
}

export type MissionReportKind = "PHOTO" | "VOCAL";

/** One of the field worker's own reports. */
export interface MyReport {
  readonly id: string;
  readonly kind: MissionReportKind;
  readonly capturedAt: string;
  readonly durationMs: number | null;
  readonly receivedAt: string | null;
  readonly purged: boolean;
}

/** A mission as a field worker receives it. */
export interface FieldMission {
  readonly id: string;
  /** The trade pack's word, shown above the title. */
  readonly label: string | null;
  readonly title: string;
  readonly status: MissionStatus;
  readonly scheduledOn: string | null;
  readonly place: string | null;
  readonly contactName: string | null;
  readonly contactPhone: string | null;
  readonly steps: readonly string[];
  readonly instructions: string | null;
  readonly myReports: readonly MyReport[];
  readonly startsAt: string | null;
  readonly durationMinutes: number | null;
  readonly endsOn: string | null;
}

/** A mission input prefilled from a signed quote. */
export interface MissionDraft {
  readonly title: string | null;
  readonly clientId: string | null;
  readonly quoteId: string | null;
  readonly place: string | null;
  readonly contactName: string | null;
  readonly contactPhone: string | null;
  readonly steps: readonly string[];
}

/** A free slot of the planning a new mission is made at. */
export interface MissionSlot {
  readonly date: string;
  readonly time: string;
  readonly durationMinutes: number;
}
