#include "domains/missions/quote_links.h"

namespace ardoxa::missions {

// The service keeps no quotes yet: no quote can be linked, drafted from or
// invoiced. The quotes module answers these once it exists.

std::optional<QuoteLink> linkable_quote(Connection&, const std::string&, const std::string&) {
  return std::nullopt;
}

std::optional<MissionInput> draft_from_quote(Connection&, const std::string&, const std::string&) {
  return std::nullopt;
}

std::vector<MissionToInvoice> finished_without_invoice(Connection&, const std::string&) { return {}; }

}  // namespace ardoxa::missions
