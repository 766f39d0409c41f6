/*
 * Derives the sellable quantity, the state and any shortfall from the physical and reserved
 * quantities, and writes the result as JSON.
 */
#include "domains/catalogue/stock_state.h"

namespace ardoxa::catalogue {

StockState stock_state(long long physical_milli, long long reserved_milli) {
  StockState stock{physical_milli, reserved_milli, physical_milli - reserved_milli, "", std::nullopt};
  // Tested first, so a negative physical stock never reports a shortfall.
  if (physical_milli < 0) {
    stock.state = "A_VERIFIER";
  } else if (stock.sellable_milli > 0) {
    stock.state = "DISPONIBLE";
  } else if (stock.sellable_milli == 0) {
    stock.state = "EPUISE";
  } else {
    stock.state = "A_COMMANDER";
    // Physical 3000 and reserved 5000 give sellable -2000, hence 2000 missing.
    stock.missing_milli = -stock.sellable_milli;
  }
  return stock;
}

nlohmann::json stock_json(const StockState& stock) {
  return {
      {"physicalMilli", stock.physical_milli},
      {"reservedMilli", stock.reserved_milli},
      {"sellableMilli", stock.sellable_milli},
      {"state", stock.state},
      {"missingMilli", stock.missing_milli ? nlohmann::json(*stock.missing_milli) : nlohmann::json(nullptr)},
  };
}

}  // namespace ardoxa::catalogue
