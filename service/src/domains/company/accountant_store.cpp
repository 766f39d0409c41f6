/*
 * Stores one yes-or-no answer per organisation and reads it back.
 */
#include "domains/company/accountant_store.h"

#include "clock/iso_time.h"

namespace ardoxa::company {

// No row gives an empty optional, which keeps "not answered yet" apart from a saved "no".
std::optional<bool> has_accountant(Connection& db, const std::string& organization_id) {
  auto row = db.prepare("SELECT has_accountant FROM company_accountants WHERE organization_id = ?");
  row.bind(1, organization_id);
  if (!row.step()) return std::nullopt;
  return row.integer(0) != 0;
}

// A second answer replaces the first with its time, as the organisation is the table's key.
void save_accountant(Connection& db, const std::string& organization_id, bool has_accountant, TimePoint now) {
  db.prepare(
        "INSERT INTO company_accountants (organization_id, has_accountant, saved_at) VALUES (?, ?, ?)"
        " ON CONFLICT (organization_id) DO UPDATE SET has_accountant = excluded.has_accountant,"
        " saved_at = excluded.saved_at")
      .bind_all(organization_id, has_accountant, iso_utc(now))
      .run();
}

}  // namespace ardoxa::company
