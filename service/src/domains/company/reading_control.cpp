/*
 * Keeps a single state in the row with id 1: each set replaces it, and a read without that row
 * gives DISPONIBLE.
 */
#include "domains/company/reading_control.h"

namespace ardoxa::company {

std::string invoice_reading_state(Connection& db) {
  auto row = db.prepare("SELECT state FROM invoice_reading_control WHERE id = 1");
  return row.step() ? row.text(0) : "DISPONIBLE";
}

void set_invoice_reading_state(Connection& db, const std::string& state) {
  db.prepare("INSERT OR REPLACE INTO invoice_reading_control (id, state) VALUES (1, ?)")
      .bind_all(state)
      .run();
}

}  // namespace ardoxa::company
