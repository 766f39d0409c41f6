// Field reports as stored: the bytes, their type, SHA-256 and kind, who sent
// them, when they were captured and received, a voice note's length. A
// report is known by its organisation and the identifier the device made, so
// that a resend is recognised.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "clock/clock.h"
#include "store/database.h"

namespace ardoxa::missions {

// At most this many reports from one user within the window; beyond, 429
// TROP_D_ENVOIS until the oldest of them leaves it.
inline constexpr long long kReportsPerWindow = 30;
inline constexpr std::chrono::seconds kReportWindow{60};

struct Report {
  std::string id;
  std::string organization_id;
  std::string mission_id;
  std::string author_id;
  std::string kind;  // PHOTO or VOCAL
  std::string content_type;
  std::string sha256;
  long long size = 0;
  std::string captured_at;
  std::string received_at;
  std::optional<long long> duration_ms;
};

// Without its bytes.
std::optional<Report> find_report(Connection& db, const std::string& organization_id, const std::string& id);

// Stores the report with its bytes, and marks its mission as having
// something for the owner to look at.
void insert_report(Connection& db, const Report& report, std::string_view bytes);

// 429 TROP_D_ENVOIS (with the delay) when the user already sent
// kReportsPerWindow reports within the last kReportWindow.
void check_report_rate(Connection& db, const std::string& author_id, TimePoint now);

// A user's reports on a mission, latest capture first.
std::vector<Report> reports_of(Connection& db, const std::string& mission_id, const std::string& author_id);

// As the field worker's own list shows it: id, kind, capturedAt, durationMs,
// receivedAt, purged (false: nothing is erased yet).
nlohmann::json report_json(const Report& report);

}  // namespace ardoxa::missions
