/** Week days, as work days are given (`workDays`). */
export const WORK_DAYS = ["MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"] as const;
export type WorkDay = (typeof WORK_DAYS)[number];

/** How the company addresses its clients (`clientAddress`). */
export const CLIENT_ADDRESSING = ["VOUS", "TU"] as const;
export type ClientAddressing = (typeof CLIENT_ADDRESSING)[number];

/** Tone of the messages the assistant prepares (`tone`). */
export const MESSAGE_TONES = ["SOBRE", "CHALEUREUX"] as const;
export type MessageTone = (typeof MESSAGE_TONES)[number];
