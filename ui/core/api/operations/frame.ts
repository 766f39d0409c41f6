// Frame: feedback, search, the accountant's export.

import { encoded, file, fileRead, get, json, post, SECOND } from "../declare";

export interface FeedbackInput {
  kind: string;
  message: string;
  screen: string;
  appVersion: string;
  platform: string;
}

/** The accountant's export covers one month ("AAAA-MM") or one year. */
export type ExportPeriod = { month: string } | { year: number | string };

export const frameOperations = {
  sendFeedback: json((body: FeedbackInput) => post("/feedback", body, { limitMs: 30 * SECOND })),
  search: json((text: string, signal?: AbortSignal) =>
    get(`/search?q=${encoded(text)}`, { limitMs: 20 * SECOND, signal }),
  ),
  exportAccountant: fileRead((period: ExportPeriod, withFolders = false) =>
    file(`/exports/accountant.zip?${periodQuery(period)}${withFolders ? "&folders=1" : ""}`, { limitMs: 300 * SECOND }),
  ),
};

function periodQuery(period: ExportPeriod): string {
  return "month" in period ? `month=${period.month}` : `year=${period.year}`;
}
