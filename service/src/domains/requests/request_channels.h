// The two ways customers' requests come in besides pasting: the public
// request link (a page at /demande/{token}) and the inbound address
// (e-mails forwarded by the owner). Each is one per organisation; renewing
// replaces it (the old one stops at once) and revoking cuts it. Both are
// meant to be shared, so they are kept as they are, each made of 128 random
// bits so that none can be guessed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "clock/clock.h"
#include "store/database.h"

namespace ardoxa::requests {

// The domain of the inbound addresses of this development service.
inline constexpr const char* kInboundDomain = "demandes.ardoxa.test";
inline constexpr size_t kMaxSenders = 3;
inline constexpr long long kInboundPerDay = 30;

std::optional<std::string> link_token(Connection& db, const std::string& organization_id);
// The organisation whose current link this is.
std::optional<std::string> organization_of_link(Connection& db, const std::string& token);
// 409 IDENTITE_MANQUANTE without raison sociale and SIRET.
std::string renew_link(Connection& db, const std::string& organization_id, TimePoint now);
void revoke_link(Connection& db, const std::string& organization_id);
// `url`, `active`, `available`; `base` is the service's own address.
nlohmann::json link_json(Connection& db, const std::string& organization_id, const std::string& base);

std::optional<std::string> inbound_address(Connection& db, const std::string& organization_id);
std::optional<std::string> organization_of_address(Connection& db, const std::string& address);
std::string renew_inbound(Connection& db, const std::string& organization_id, TimePoint now);
void revoke_inbound(Connection& db, const std::string& organization_id);
std::vector<std::string> senders(Connection& db, const std::string& organization_id);
// Up to 3 addresses, already cleaned.
void set_senders(Connection& db, const std::string& organization_id, const std::vector<std::string>& senders);
// `address`, `available`, `senders`.
nlohmann::json inbound_json(Connection& db, const std::string& organization_id);

// Counts one more e-mail kept at the address on `day`; false (nothing
// counted) when kInboundPerDay were already kept that day.
bool count_inbound(Connection& db, const std::string& address, const std::string& day);

}  // namespace ardoxa::requests
