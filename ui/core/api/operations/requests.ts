// Requests inbox.

import { EMPTY, get, type Id, json, post, put } from "../declare";

export interface RequestContact {
  name: string | null;
  email: string | null;
  phone: string | null;
  address: string | null;
}

export const requestOperations = {
  requests: json((options: { ignored?: boolean } = {}) =>
    get(options.ignored ? "/requests?etat=ignorees" : "/requests?etat=actives"),
  ),
  requestsCount: json(() => get("/requests/count")),
  request: json((requestId: Id) => get(`/requests/${requestId}`)),
  readRequest: json((requestId: Id) => post(`/requests/${requestId}/read`, EMPTY)),
  openRequest: json((requestId: Id) => post(`/requests/${requestId}/open`, EMPTY)),
  ignoreRequest: json((requestId: Id) => post(`/requests/${requestId}/ignore`, EMPTY)),
  reopenRequest: json((requestId: Id) => post(`/requests/${requestId}/reopen`, EMPTY)),
  saveRequestContact: json((requestId: Id, contact: RequestContact) => put(`/requests/${requestId}/contact`, contact)),
  requestClient: json((requestId: Id) => post(`/requests/${requestId}/client`, EMPTY)),
  requestQuote: json((requestId: Id) => post(`/requests/${requestId}/quote`, EMPTY)),
  requestReply: json((requestId: Id) => get(`/requests/${requestId}/reply`)),
  createRequestReply: json((requestId: Id, body: { subject: string; text: string; slotStartsAt: string | null }) =>
    post(`/requests/${requestId}/reply`, body),
  ),
  requestReplyNext: json((requestId: Id, body: { actionId: Id }) => post(`/requests/${requestId}/reply/next`, body)),
  pasteRequest: json((body: { text: string }) => post("/requests/paste", body)),
  inboundAddress: json(() => get("/requests/inbound")),
  renewInboundAddress: json(() => post("/requests/inbound/renew", EMPTY)),
  revokeInboundAddress: json(() => post("/requests/inbound/revoke", EMPTY)),
  setInboundSenders: json((body: { senders: string[] }) => put("/requests/inbound/senders", body)),
  requestLink: json(() => get("/requests/link")),
  renewRequestLink: json(() => post("/requests/link/renew", EMPTY)),
  revokeRequestLink: json(() => post("/requests/link/revoke", EMPTY)),
};
