/*
 * Keeps one memory per organization as JSON text: saving dumps the value, and finding parses it
 * back or returns nothing when there is no row.
 */
#include "domains/company/memory_store.h"

#include "clock/iso_time.h"

namespace ardoxa::company {

std::optional<nlohmann::json> find_memory(Connection& db, const std::string& organization_id) {
  auto row = db.prepare("SELECT memory FROM company_memories WHERE organization_id = ?");
  row.bind(1, organization_id);
  if (!row.step()) return std::nullopt;
  return nlohmann::json::parse(row.text(0));
}

void save_memory(Connection& db, const std::string& organization_id, const nlohmann::json& memory,
                 TimePoint now) {
  // The conflict clause makes a second save overwrite both the memory and its date instead of
  // failing.
  db.prepare(
        "INSERT INTO company_memories (organization_id, memory, saved_at) VALUES (?, ?, ?)"
        " ON CONFLICT (organization_id) DO UPDATE SET memory = excluded.memory, saved_at = excluded.saved_at")
      .bind_all(organization_id, memory.dump(), iso_utc(now))
      .run();
}

}  // namespace ardoxa::company
