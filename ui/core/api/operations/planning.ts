// Planning, calendars and agenda feed.

import { EMPTY, get, type Id, json, post, put, type ServiceRecord } from "../declare";

export const planningOperations = {
  planningWeek: json((start: string) => get(`/planning/week?start=${start}`)),
  planningSettings: json(() => get("/planning/settings")),
  savePlanningSettings: json((settings: ServiceRecord) => put("/planning/settings", settings)),
  calendars: json(() => get("/planning/calendars")),
  addCalendar: json((body: { url: string; label: string }) => post("/planning/calendars", body)),
  removeCalendar: json((calendarId: Id) => post(`/planning/calendars/${calendarId}/remove`, EMPTY)),
  refreshCalendar: json((calendarId: Id) => post(`/planning/calendars/${calendarId}/refresh`, EMPTY)),
  agendaFeed: json(() => get("/agenda/feed")),
  renewAgendaFeed: json(() => post("/agenda/feed/renew", EMPTY)),
  revokeAgendaFeed: json(() => post("/agenda/feed/revoke", EMPTY)),
  setAgendaFeedTitles: json((body: { showTitles: boolean }) => put("/agenda/feed", body)),
};
