// The stored company identity, one per organisation.
#pragma once

#include <optional>
#include <string>

#include "clock/clock.h"
#include "domains/company/identity_records.h"
#include "store/database.h"

namespace ardoxa::company {

std::optional<CompanyIdentity> find_identity(Connection& db, const std::string& organization_id);
void save_identity(Connection& db, const std::string& organization_id, const CompanyIdentity& identity,
                   TimePoint now);

}  // namespace ardoxa::company
