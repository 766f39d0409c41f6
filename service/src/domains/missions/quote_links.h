// What missions read of quotes (the quotes module keeps them): the quote a
// mission comes from, the draft of a mission made from an accepted quote, and
// the finished missions whose accepted quote is not invoiced yet.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "domains/missions/mission_input.h"
#include "store/database.h"

namespace ardoxa::missions {

struct QuoteLink {
  std::string id;
  std::optional<std::string> number;  // "D-2026-0001", once signed
};

// The organisation's quote `id` when a mission may name it: not another
// organisation's, not a discarded draft, and its client not anonymised.
std::optional<QuoteLink> linkable_quote(Connection& db, const std::string& organization_id,
                                        const std::string& quote_id);

// A mission input prefilled from the organisation's accepted quote `id`:
// title, client, quote, place (the quote's site, else the client's address),
// contact and phone from the client, steps from the line labels (at most 12).
// None for any other quote.
std::optional<MissionInput> draft_from_quote(Connection& db, const std::string& organization_id,
                                             const std::string& quote_id);

struct MissionToInvoice {
  std::string mission_id;
  std::string title;
  std::string quote_id;
  std::string quote_number;
};

// The organisation's finished missions whose accepted quote has no invoice
// yet, in one read.
std::vector<MissionToInvoice> finished_without_invoice(Connection& db, const std::string& organization_id);

}  // namespace ardoxa::missions
