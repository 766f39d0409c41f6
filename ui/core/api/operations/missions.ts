// Missions and field reports.

import {
  binaryUpload,
  EMPTY,
  file,
  fileRead,
  get,
  type Id,
  json,
  post,
  put,
  type ServiceRecord,
  upload,
} from "../declare";
import type { FieldReportUpload } from "../records/uploads";

export const missionOperations = {
  missions: json((state: string) => get(`/missions?state=${state}`)),
  mission: json((missionId: Id) => get(`/missions/${missionId}`)),
  createMission: json((mission: ServiceRecord) => post("/missions", mission)),
  updateMission: json((missionId: Id, mission: ServiceRecord) => put(`/missions/${missionId}`, mission)),
  missionStatus: json((missionId: Id, body: { to: string }) => post(`/missions/${missionId}/status`, body)),
  delayNotice: json((missionId: Id) => post(`/missions/${missionId}/delay-notice`, EMPTY)),
  missionReports: json((missionId: Id) => get(`/missions/${missionId}/reports`)),
  applySuggestion: json((missionId: Id, suggestionId: Id, body: { action: string }) =>
    post(`/missions/${missionId}/suggestions/${suggestionId}/apply`, body),
  ),
  dismissSuggestion: json((missionId: Id, suggestionId: Id) =>
    post(`/missions/${missionId}/suggestions/${suggestionId}/dismiss`, EMPTY),
  ),
  retryTranscript: json((missionId: Id, reportId: Id) =>
    post(`/missions/${missionId}/reports/${reportId}/transcript/retry`, EMPTY),
  ),
  reportContent: fileRead((missionId: Id, reportId: Id) =>
    file(`/missions/${missionId}/reports/${reportId}/content`, { goneIsEmpty: true }),
  ),
  fileReportToFolder: json((missionId: Id, reportId: Id, body: { pieceId: Id }) =>
    post(`/missions/${missionId}/reports/${reportId}/file-to-folder`, body),
  ),
  fieldMissions: json(() => get("/field/missions")),
  fieldMission: json((missionId: Id) => get(`/field/missions/${missionId}`)),
  sendReport: binaryUpload((missionId: Id, report: FieldReportUpload, signal?: AbortSignal) =>
    upload(`/missions/${missionId}/reports`, report.content, reportHeaders(report), signal),
  ),
};

/** The headers that describe a field report. */
function reportHeaders(report: FieldReportUpload): Record<string, string> {
  return {
    "content-type": report.content.type || "application/octet-stream",
    "x-report-id": report.id,
    "x-captured-at": report.capturedAt,
    ...(report.durationMs === null ? {} : { "x-duration-ms": String(report.durationMs) }),
  };
}
