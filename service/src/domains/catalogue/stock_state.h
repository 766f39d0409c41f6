// What an article's stock says: what can still be promised and its state.
//   sellable = physical - reserved;
//   A_VERIFIER when the physical stock is negative (more went out than was
//   recorded), otherwise DISPONIBLE above 0, EPUISE at 0, and A_COMMANDER
//   below 0 with the shortfall as `missingMilli`.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace ardoxa::catalogue {

struct StockState {
  long long physical_milli = 0;
  long long reserved_milli = 0;
  long long sellable_milli = 0;
  std::string state;
  std::optional<long long> missing_milli;
};

StockState stock_state(long long physical_milli, long long reserved_milli);

// {physicalMilli, reservedMilli, sellableMilli, state, missingMilli (null unless short)}.
nlohmann::json stock_json(const StockState& stock);

}  // namespace ardoxa::catalogue
