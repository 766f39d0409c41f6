/*
 * Keeps field reports in mission_reports and limits how fast one author may send them. The reads
 * and the insert share one column list, and the bytes sit in a further column that the reads leave
 * out, so listing reports does not load photos or recordings. The rate check counts stored rows
 * and insert_report does not call it, so a caller must run it before inserting.
 */
#include "domains/missions/report_store.h"

#include <algorithm>

#include "clock/iso_time.h"
#include "http/api_error.h"

namespace ardoxa::missions {

namespace {

using nlohmann::json;

// The order is a contract: read_report reads by these positions and insert_report binds in the
// same order. A new column has to be added in all three places, with one more placeholder.
constexpr const char* kColumns =
    "id, organization_id, mission_id, author_id, kind, content_type, sha256, byte_count, captured_at, "
    "received_at, duration_ms";

Report read_report(const Statement& row) {
  Report report;
  report.id = row.text(0);
  report.organization_id = row.text(1);
  report.mission_id = row.text(2);
  report.author_id = row.text(3);
  report.kind = row.text(4);
  report.content_type = row.text(5);
  report.sha256 = row.text(6);
  report.size = row.integer(7);
  report.captured_at = row.text(8);
  report.received_at = row.text(9);
  // A null length stays unset, so that it is not mistaken for zero milliseconds.
  if (!row.is_null(10)) report.duration_ms = row.integer(10);
  return report;
}

}  // namespace

std::optional<Report> find_report(Connection& db, const std::string& organization_id, const std::string& id) {
  auto row = db.prepare(std::string("SELECT ") + kColumns +
                        " FROM mission_reports WHERE organization_id = ? AND id = ?");
  row.bind_all(organization_id, id);
  if (!row.step()) return std::nullopt;
  return read_report(row);
}

void insert_report(Connection& db, const Report& report, std::string_view bytes) {
  // The eleven shared columns take parameters 1 to 11, and the bytes are bound apart as a blob at
  // 12.
  db.prepare(std::string("INSERT INTO mission_reports (") + kColumns +
             ", content) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .bind_all(report.id, report.organization_id, report.mission_id, report.author_id, report.kind,
                report.content_type, report.sha256, report.size, report.captured_at, report.received_at,
                report.duration_ms)
      .bind_blob(12, bytes)
      .run();
  // No transaction is opened here: the caller needs one around both statements for the report and
  // the mission's mark to be kept or dropped together.
  db.prepare("UPDATE missions SET to_review = 1 WHERE id = ?").bind(1, report.mission_id).run();
}

void check_report_rate(Connection& db, const std::string& author_id, TimePoint now) {
  auto rows = db.prepare(
      "SELECT received_at FROM mission_reports WHERE author_id = ? AND received_at > ? "
      "ORDER BY received_at DESC LIMIT ?");
  // Times are compared as text, which works because iso_utc writes both in the same form. The
  // limit stops the read at 30 rows, enough to decide.
  rows.bind_all(author_id, iso_utc(now - kReportWindow), kReportsPerWindow);
  std::optional<std::string> oldest;
  long long count = 0;
  while (rows.step()) {
    // Rows come newest first, so the last one read is the oldest of those counted.
    oldest = rows.text(0);
    ++count;
  }
  if (count < kReportsPerWindow || !oldest) return;
  // A slot frees when that oldest report leaves the window. If its time cannot be parsed, the
  // delay is counted from now, a full window.
  const auto leaves = parse_iso_utc(*oldest).value_or(now) + kReportWindow;
  // Adding 999 ms rounds up to whole seconds, so that a retry does not come too early: 14.5 s left
  // becomes 15.499 s, then 15. The minimum of 1 avoids announcing a zero delay.
  const long long seconds =
      std::chrono::duration_cast<std::chrono::seconds>(leaves - now + std::chrono::milliseconds(999)).count();
  throw too_many("TROP_D_ENVOIS", std::max(1LL, seconds));
}

std::vector<Report> reports_of(Connection& db, const std::string& mission_id, const std::string& author_id) {
  // The id settles equal capture times, which keeps the order the same from one read to the next.
  auto rows = db.prepare(std::string("SELECT ") + kColumns +
                         " FROM mission_reports WHERE mission_id = ? AND author_id = ? "
                         "ORDER BY captured_at DESC, id DESC");
  rows.bind_all(mission_id, author_id);
  std::vector<Report> reports;
  while (rows.step()) reports.push_back(read_report(rows));
  return reports;
}

json report_json(const Report& report) {
  return {{"id", report.id},
          {"kind", report.kind},
          {"capturedAt", report.captured_at},
          {"durationMs", report.duration_ms ? json(*report.duration_ms) : json(nullptr)},
          {"receivedAt", report.received_at},
          {"purged", false}};
}

}  // namespace ardoxa::missions
