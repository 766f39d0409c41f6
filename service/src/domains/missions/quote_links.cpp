/*
 * Reads quotes, clients and missions for three uses: checking that a quote may be linked, drafting
 * a mission from an accepted quote, and listing finished missions to invoice. Nothing is written
 * here: draft_from_quote returns a MissionInput for the caller to use. Both quote lookups refuse a
 * missing or discarded quote and an anonymised client, and answer with nullopt rather than an
 * error.
 */
#include "domains/missions/quote_links.h"

#include <algorithm>

#include "ardoxa/rules/validation/unicode_text.h"
#include "domains/clients/client_store.h"
#include "domains/quotes/quote_store.h"

namespace ardoxa::missions {

namespace {

constexpr size_t kMostSteps = 12;
constexpr size_t kLongestText = 120;

// At most `limit` characters (code points), for a line label made a title or a step.
std::string shortened(const std::string& text, size_t limit) {
  // Counting code points keeps an accented letter whole, where cutting bytes could split it. Text
  // that does not decode as UTF-8 is returned as it is, whatever its length.
  const auto points = rules::DecodeUtf8(text);
  if (!points || points->size() <= limit) return text;
  return rules::EncodeUtf8(std::u32string_view(*points).substr(0, limit));
}

// "14 rue X, Bâtiment B, 69002 Lyon": as the mission form fills it from a client.
std::optional<std::string> address_of(const clients::Client& client) {
  // Street parts are joined by commas and the town by a space, then the two are joined by a comma.
  // Missing or empty parts add no separator: "14 rue X", no second line, "69002" and "Lyon" give
  // "14 rue X, 69002 Lyon".
  std::string lines;
  for (const auto& part : {client.address_line1, client.address_line2}) {
    if (part && !part->empty()) lines += (lines.empty() ? "" : ", ") + *part;
  }
  std::string town;
  for (const auto& part : {client.postal_code, client.city}) {
    if (part && !part->empty()) town += (town.empty() ? "" : " ") + *part;
  }
  std::string address = lines;
  if (!town.empty()) address += (address.empty() ? "" : ", ") + town;
  if (address.empty()) return std::nullopt;
  return shortened(address, 300);
}

}  // namespace

std::optional<QuoteLink> linkable_quote(Connection& db, const std::string& organization_id,
                                        const std::string& quote_id) {
  const auto quote = quotes::find_quote(db, organization_id, quote_id);
  if (!quote || quote->discarded()) return std::nullopt;
  if (quote->input.client_id) {
    const auto client = clients::find(db, organization_id, *quote->input.client_id);
    // A client that is not found does not block the link; only an anonymised one does.
    if (client && client->anonymized()) return std::nullopt;
  }
  return QuoteLink{quote->id, quote->number};
}

std::optional<MissionInput> draft_from_quote(Connection& db, const std::string& organization_id,
                                             const std::string& quote_id) {
  const auto quote = quotes::find_quote(db, organization_id, quote_id);
  // Stricter than linkable_quote: the quote must also be accepted.
  if (!quote || quote->discarded() || quote->status != "ACCEPTE") return std::nullopt;
  std::optional<clients::Client> client;
  if (quote->input.client_id) client = clients::find(db, organization_id, *quote->input.client_id);
  if (client && client->anonymized()) return std::nullopt;

  MissionInput draft;
  const auto& lines = quote->input.lines;
  // The first line's label gives the title, and also the first step below. A quote without lines
  // takes its number instead, as in "Devis D-2026-0001", and has no steps.
  draft.title =
      !lines.empty() ? shortened(lines.front().label, kLongestText) : "Devis " + quote->number.value_or("");
  draft.client_id = quote->input.client_id;
  draft.quote_id = quote->id;
  // The quote's own site wins over the client's address; with neither, the place stays unset.
  draft.place = quote->input.site ? std::optional(shortened(*quote->input.site, 300))
                                  : (client ? address_of(*client) : std::nullopt);
  if (client) {
    draft.contact_name = shortened(client->name, 80);
    if (client->phone) draft.contact_phone = shortened(*client->phone, 20);
  }
  // Lines past the twelfth are left out of the steps without an error.
  for (size_t i = 0; i < lines.size() && draft.steps.size() < kMostSteps; ++i) {
    draft.steps.push_back(shortened(lines[i].label, kLongestText));
  }
  return draft;
}

// Joining on the organisation as well as the quote id drops a mission whose quote belongs
// elsewhere. The latest closed comes first, and the id settles ties so that the order is stable. A
// quote without a number gives an empty string.
std::vector<MissionToInvoice> finished_without_invoice(Connection& db, const std::string& organization_id) {
  // No invoice is kept yet: every accepted quote is still to be invoiced.
  auto rows = db.prepare(
      "SELECT m.id, m.title, q.id, q.number FROM missions m "
      "JOIN quotes q ON q.id = m.quote_id AND q.organization_id = m.organization_id "
      "WHERE m.organization_id = ? AND m.status = 'TERMINEE' AND q.status = 'ACCEPTE' "
      "ORDER BY m.closed_at DESC, m.id");
  rows.bind(1, organization_id);
  std::vector<MissionToInvoice> found;
  while (rows.step()) {
    found.push_back({rows.text(0), rows.text(1), rows.text(2), rows.optional_text(3).value_or("")});
  }
  return found;
}

}  // namespace ardoxa::missions
