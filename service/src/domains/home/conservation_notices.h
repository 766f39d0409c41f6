// Notices of files due for erasure at the end of their keeping time. The
// modules that keep such files (field reports, folders, signed documents)
// add a notice with its lines and remove it once the files are gone; the
// home and `GET /conservation` show them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "clock/clock.h"
#include "store/database.h"

namespace ardoxa::home {

struct ConservationLine {
  std::string kind;                // PHOTOS, VOCAUX, DOSSIER or DOCUMENT
  std::string id;                  // the mission (photos, voice notes), the folder or the document
  std::string label;               // its title
  std::optional<long long> count;  // photos and voice notes only
};

// A new notice; returns its id.
std::string add_notice(Connection& db, const std::string& organization_id, const std::string& purge_on,
                       const std::vector<ConservationLine>& lines, TimePoint now);
void remove_notice(Connection& db, const std::string& organization_id, const std::string& id);

// The organisation's notices, soonest first: id, purgeOn, lines (kind, id,
// label, count). One query.
nlohmann::json notices_json(Connection& db, const std::string& organization_id);

}  // namespace ardoxa::home
