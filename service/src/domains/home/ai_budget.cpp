/*
 * Keeps the assistant's usage in ai_usage, one row per organisation and month, and turns a total
 * into the budget's JSON. add_usage() adds to the row and set_usage() replaces it; both create it
 * when it is missing. budget_json() reads nothing itself and works on the figure it is given.
 */
#include "domains/home/ai_budget.h"

namespace ardoxa::home {

long long used_centimes(Connection& db, const std::string& organization_id, const std::string& month) {
  auto row = db.prepare("SELECT used_centimes FROM ai_usage WHERE organization_id = ? AND month = ?");
  row.bind_all(organization_id, month);
  return row.step() ? row.integer(0) : 0;
}

void add_usage(Connection& db, const std::string& organization_id, const std::string& month,
               long long centimes) {
  db.prepare(
        "INSERT INTO ai_usage (organization_id, month, used_centimes) VALUES (?, ?, ?) "
        "ON CONFLICT (organization_id, month) DO UPDATE SET used_centimes = used_centimes + "
        "excluded.used_centimes")
      .bind_all(organization_id, month, centimes)
      .run();
}

void set_usage(Connection& db, const std::string& organization_id, const std::string& month,
               long long centimes) {
  db.prepare(
        "INSERT INTO ai_usage (organization_id, month, used_centimes) VALUES (?, ?, ?) "
        "ON CONFLICT (organization_id, month) DO UPDATE SET used_centimes = excluded.used_centimes")
      .bind_all(organization_id, month, centimes)
      .run();
}

nlohmann::json budget_json(long long used, const std::string& month) {
  // Hundredths of a percent, multiplied before dividing because the division drops the remainder:
  // 1599 centimes of 2000 give 7995, still NORMAL, and 1600 give 8000, ALERTE.
  const long long percent_bp = used * 10000 / kMonthlyCapCentimes;
  const char* state = percent_bp >= 10000 ? "DEPASSE" : percent_bp >= 8000 ? "ALERTE" : "NORMAL";
  return {{"state", state},
          {"percentBp", percent_bp},
          {"usedCentimes", used},
          {"capCentimes", kMonthlyCapCentimes},
          {"month", month}};
}

}  // namespace ardoxa::home
