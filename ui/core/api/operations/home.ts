// Home and prepared actions.

import { EMPTY, get, type Id, json, post, put } from "../declare";

export const homeOperations = {
  home: json(() => get("/home")),
  hideHome: json((body: { family: string; subjects: string[] }) => post("/home/hide", body)),
  conservation: json(() => get("/conservation")),
  actions: json(() => get("/actions")),
  aiBudget: json(() => get("/ai/budget")),
  action: json((actionId: Id) => get(`/actions/${actionId}`)),
  approveAction: json((actionId: Id, body: { payloadSha256: string }) => post(`/actions/${actionId}/approve`, body)),
  cancelAction: json((actionId: Id) => post(`/actions/${actionId}/cancel`, EMPTY)),
  rejectAction: json((actionId: Id) => post(`/actions/${actionId}/reject`, EMPTY)),
  adjustAction: json((actionId: Id, body: { subject: string; text: string }) => put(`/actions/${actionId}`, body)),
  prepareAgain: json((actionId: Id) => post(`/actions/${actionId}/prepare-again`, EMPTY)),
};
