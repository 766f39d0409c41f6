// The client page (clientOverview) and the list with what each client owes
// (clientsWithSummary), gathered from the modules' client-page seams
// (client_page_seam.h) and the search index's record of activity.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "clock/clock.h"
#include "domains/clients/client_page_seam.h"
#include "domains/clients/client_record.h"
#include "store/database.h"

namespace ardoxa::clients {

// Lines of each section shown before "Tout voir".
inline constexpr int kFirstLines = 5;

bool is_section_key(const std::string& key);

// The modules' seams, asked in this order.
using Seams = std::vector<const ClientPageSeam*>;
// Those of every module of the service (domains.cpp).
Seams service_seams();

// `client`, `totals` (year, invoicedCents, dueCents, dueCount) and
// `sections` (only those the client has, in the order of kSectionKeys, each
// with its `count` and its first lines, or all of them for `whole_section`).
nlohmann::json overview(Connection& db, const Seams& seams, const Client& client,
                        const std::optional<std::string>& whole_section, TimePoint now);

// What the list says of a client: clientId, dueCount, dueCents, lastActivityAt.
struct ClientSummary {
  std::string client_id = {};
  long long due_count = 0;
  long long due_cents = 0;
  std::optional<std::string> last_activity_at = std::nullopt;
};

// One summary per client, in the clients' order.
std::vector<ClientSummary> summaries(Connection& db, const Seams& seams, const std::string& organization_id,
                                     const std::vector<Client>& clients);

// The code of the first module that refuses to anonymise the client now, if any.
std::optional<std::string> anonymize_refusal(Connection& db, const Seams& seams, const Client& client);
// Lets every module erase what it keeps of the client as a person.
void erase_person(Connection& db, const Seams& seams, const Client& client, TimePoint now);

}  // namespace ardoxa::clients
