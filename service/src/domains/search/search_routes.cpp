/*
 * Answers an owner's search: the typed text is parsed into a query, the index is asked inside one
 * database read, and the groups it gives become JSON in the order they came. The groups are
 * returned out of the read as plain values, so the JSON is built once the read is over.
 */
#include "domains/search/search_routes.h"

#include "ardoxa/rules/validation/search_query.h"
#include "domains/search/search_index.h"
#include "http/api_error.h"

namespace ardoxa {

namespace {

using nlohmann::json;

// An absent value becomes JSON null, so each item carries the same keys whatever its record holds.
template <typename T>
json nullable(const std::optional<T>& value) {
  return value ? json(*value) : json(nullptr);
}

json item_json(const search_index::Item& item) {
  return {{"id", item.id},
          {"label", item.label},
          {"detail", nullable(item.detail)},
          {"state", nullable(item.state)},
          {"amountCents", nullable(item.amount_cents)},
          {"currency", nullable(item.currency)},
          {"clientId", nullable(item.client_id)},
          {"archived", item.archived}};
}

}  // namespace

void add_search_routes(Router& router, Services& services) {
  router.add("GET", "/search", "search", Access::Owner, [&services](RequestContext& context) {
    // A missing q is read as empty text, so ReadSearchQuery alone decides whether it is refused.
    const auto query = rules::ReadSearchQuery(context.query("q").value_or(""));
    if (!query) throw refused("RECHERCHE_INVALIDE");
    // Taken from the caller's identity and not from a parameter, so a request cannot name another
    // organisation.
    const std::string& organization_id = context.identity().organization_id;
    const auto groups = services.database.read(
        [&](Connection& db) { return search_index::find(db, organization_id, *query); });
    json answer = json::array();
    for (const search_index::Group& group : groups) {
      json items = json::array();
      for (const search_index::Item& item : group.items) items.push_back(item_json(item));
      answer.push_back({{"key", group.key}, {"items", std::move(items)}});
    }
    return Reply::object({{"groups", std::move(answer)}});
  });
}

}  // namespace ardoxa
