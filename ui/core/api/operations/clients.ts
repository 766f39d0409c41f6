// Clients.

import { EMPTY, get, type Id, json, optionalQuery, post, put, type ServiceRecord } from "../declare";

export const clientOperations = {
  clients: json((options: { archived?: boolean } = {}) =>
    get<ServiceRecord[]>(options.archived ? "/clients?archived=1" : "/clients", { member: "clients" }),
  ),
  clientsWithSummary: json((options: { archived?: boolean } = {}) =>
    get(`/clients?summary=1${options.archived ? "&archived=1" : ""}`),
  ),
  clientOverview: json((clientId: Id, options: { section?: string } = {}) =>
    get(`/clients/${clientId}/overview${optionalQuery("?", "section", options.section)}`),
  ),
  createClient: json((client: ServiceRecord) => post("/clients", client)),
  updateClient: json((clientId: Id, client: ServiceRecord) => put(`/clients/${clientId}`, client)),
  archiveClient: json((clientId: Id) => post(`/clients/${clientId}/archive`, EMPTY)),
  restoreClient: json((clientId: Id) => post(`/clients/${clientId}/restore`, EMPTY)),
  anonymizeClient: json((clientId: Id) => post(`/clients/${clientId}/anonymize`, EMPTY)),
};
