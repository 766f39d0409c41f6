// Requests as stored, always within one organisation: another
// organisation's request is never found nor listed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "clock/clock.h"
#include "domains/requests/request_record.h"
#include "store/database.h"

namespace ardoxa::requests {

void insert(Connection& db, const Request& request);
// Writes back every member that changes after arrival (status, reading,
// contact, client, quote); `updated_at` as given.
void save(Connection& db, const Request& request);

std::optional<Request> find(Connection& db, const std::string& organization_id, const std::string& id);
// The same, or 404 INTROUVABLE.
Request require(Connection& db, const std::string& organization_id, const std::string& id);

// The current requests (every status but IGNOREE) or the ignored ones,
// newest first, in one query.
std::vector<Request> list_requests(Connection& db, const std::string& organization_id, bool ignored);

// The new requests that are not likely spam: their count, and their ids newest first.
long long count_new(Connection& db, const std::string& organization_id);
std::vector<std::string> new_ids(Connection& db, const std::string& organization_id);

// Requests of every organisation whose reading moves on at or before `now`.
std::vector<Request> readings_due(Connection& db, TimePoint now);

// Erases the requests linked to this client (the client is being anonymised),
// with what is kept about their replies.
void erase_of_client(Connection& db, const std::string& organization_id, const std::string& client_id);

}  // namespace ardoxa::requests
