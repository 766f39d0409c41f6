/*
 * Keeps one row per organisation, with the answers and rate rows as JSON text beside the
 * confirmation time. Saving goes through to_json and loading through the stored_ readers, so a
 * change to either shape must still read the rows already in the table.
 */
#include "domains/company/tax_settings.h"

#include "clock/iso_time.h"

namespace ardoxa::company {

std::optional<ConfirmedTaxes> confirmed_taxes(Connection& db, const std::string& organization_id) {
  auto row =
      db.prepare("SELECT answers, rates, confirmed_at FROM company_tax_settings WHERE organization_id = ?");
  row.bind(1, organization_id);
  if (!row.step()) return std::nullopt;
  return ConfirmedTaxes{stored_tax_answers(nlohmann::json::parse(row.text(0))),
                        stored_rate_rows(nlohmann::json::parse(row.text(1))), row.text(2)};
}

void save_confirmed_taxes(Connection& db, const std::string& organization_id, const TaxAnswers& answers,
                          const std::vector<RateRow>& rates, TimePoint now) {
  // The conflict clause needs organization_id to be unique; a second confirmation then overwrites
  // all three other columns.
  db.prepare(
        "INSERT INTO company_tax_settings (organization_id, answers, rates, confirmed_at) VALUES (?, ?, ?, ?)"
        " ON CONFLICT (organization_id) DO UPDATE SET answers = excluded.answers, rates = excluded.rates,"
        " confirmed_at = excluded.confirmed_at")
      .bind_all(organization_id, to_json(answers).dump(), to_json(rates).dump(), iso_utc(now))
      .run();
}

}  // namespace ardoxa::company
