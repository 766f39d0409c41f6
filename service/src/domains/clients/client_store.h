// Clients as stored, always within one organisation: a client of another
// organisation is never found. Every change keeps the client's entry of the
// search index up to date in the same transaction.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "clock/clock.h"
#include "domains/clients/client_record.h"
#include "store/database.h"

namespace ardoxa::clients {

// The name an anonymised client keeps.
inline constexpr const char* kAnonymizedName = "Client anonymisé";

// The client `id` of the organisation, if there is one. For other modules:
// a quote, a mission or a notice reads its client's name and e-mail here.
std::optional<Client> find(Connection& db, const std::string& organization_id, const std::string& id);

// The organisation's client with this e-mail address (lower case), current
// clients before archived ones; anonymised clients have none.
std::optional<Client> find_by_email(Connection& db, const std::string& organization_id,
                                    const std::string& email);

// The same, or 404 CLIENT_INTROUVABLE.
Client require(Connection& db, const std::string& organization_id, const std::string& id);

// The organisation's current clients, or its archived ones (anonymised
// clients are archived), in no particular order (the screens order them).
std::vector<Client> list(Connection& db, const std::string& organization_id, bool archived);

Client create(Connection& db, const std::string& organization_id, const ClientInput& input, TimePoint now);
// Replaces the client's fields with `input`; 409 CLIENT_ANONYMISE for an anonymised client.
Client update(Connection& db, const Client& client, const ClientInput& input, TimePoint now);
// Archives or brings back; doing it again changes nothing. 409
// CLIENT_ANONYMISE for an anonymised client.
void set_archived(Connection& db, const Client& client, bool archived, TimePoint now);
// Neutral name, contact fields and SIREN null, archived, `anonymizedAt` set;
// the client leaves the search index. 409 CLIENT_ANONYMISE when already done.
void anonymize(Connection& db, const Client& client, TimePoint now);

}  // namespace ardoxa::clients
