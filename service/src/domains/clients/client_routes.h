// The clients of the owner's organisation: clients, clientsWithSummary,
// clientOverview, createClient, updateClient, archiveClient, restoreClient,
// anonymizeClient. Owner only. Another organisation's client, or an unknown
// identifier, is 404 CLIENT_INTROUVABLE everywhere.
#pragma once

#include "app/services.h"
#include "http/router.h"

namespace ardoxa {

void add_client_routes(Router& router, Services& services);

}  // namespace ardoxa
