// The answer of clients and clientsWithSummary, written straight as JSON
// text: the list may hold tens of thousands of clients. Each client has the
// members of client_json (client_record.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "domains/clients/client_overview.h"
#include "domains/clients/client_record.h"

namespace ardoxa::clients {

// {"clients": [...], "summaries": [...] (when given), "serverTime": ...}
std::string client_list_answer(const std::vector<Client>& clients,
                               const std::optional<std::vector<ClientSummary>>& summaries,
                               const std::string& server_time);

}  // namespace ardoxa::clients
