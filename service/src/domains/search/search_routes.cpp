#include "domains/search/search_routes.h"

#include "http/api_error.h"
#include "text/utf8.h"

namespace ardoxa {

namespace {
constexpr size_t kLongestQuery = 200;
}

void add_search_routes(Router& router, Services&) {
  router.add("GET", "/search", "search", Access::Owner, [](RequestContext& context) {
    const std::string query = context.query("q").value_or("");
    if (char_count(query) > kLongestQuery) throw refused("RECHERCHE_TROP_LONGUE");
    return Reply::object({{"groups", nlohmann::json::array()}});
  });
}

}  // namespace ardoxa
