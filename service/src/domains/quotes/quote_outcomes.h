// The client's answer and what follows a signed quote, each in the caller's
// write transaction:
//
//   SIGNE   → ACCEPTE   accept: the catalogue articles of its lines are
//                       reserved (RESERVATION movements); accepting again
//                       answers alreadyAccepted and reserves nothing more
//   SIGNE   → REFUSE    refuse
//   SIGNE   → REMPLACE  correct: a new draft with the same content, no
//                       number and no device draft; it cannot be discarded
//   ACCEPTE → ANNULE    cancel: the reserved stock comes back (LIBERATION)
//
// Any other move is 409 STATUT_INCOMPATIBLE; an unknown, foreign or discarded
// quote 404. A reservation that would take an article's reserved stock past
// ±1 000 000 000 thousandths is 409 STOCK_HORS_BORNES, and nothing is recorded.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "clock/clock.h"
#include "store/database.h"

namespace ardoxa::quotes {

struct ReservedItem {
  std::string label;
  std::string unit;
  long long qty_milli;
};

struct ItemToOrder {
  std::string label;
  std::string unit;
  long long missing_milli;
};

struct AcceptResult {
  bool already_accepted = false;
  std::vector<ReservedItem> reserved;
  std::vector<ItemToOrder> to_order;
  std::optional<std::string> folder_id;  // no folders yet: always null
};

nlohmann::json to_json(const AcceptResult& result);

AcceptResult accept_quote(Connection& db, const std::string& organization_id, const std::string& quote_id,
                          TimePoint now);
void refuse_quote(Connection& db, const std::string& organization_id, const std::string& quote_id,
                  TimePoint now);
// Returns the id of the correction draft.
std::string correct_quote(Connection& db, const std::string& organization_id, const std::string& quote_id,
                          TimePoint now);
void cancel_quote(Connection& db, const std::string& organization_id, const std::string& quote_id,
                  TimePoint now);

}  // namespace ardoxa::quotes
