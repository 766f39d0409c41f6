#include "domains/quotes/quote_routes.h"

#include "domains/quotes/quote_input.h"
#include "domains/quotes/quote_settings.h"
#include "domains/quotes/quote_store.h"
#include "domains/quotes/quote_sync.h"
#include "domains/quotes/quote_view.h"
#include "http/api_error.h"

namespace ardoxa {

namespace {

using nlohmann::json;
namespace q = quotes;

// A quote of 200 lines with long labels is larger than an ordinary body.
constexpr size_t kQuoteBodyLimit = 1024 * 1024;

Reply quote_reply(Connection& db, const std::string& organization_id, const std::string& id, TimePoint now) {
  const auto quote = q::find_quote(db, organization_id, id);
  if (!quote || quote->discarded()) throw not_found();
  return Reply::object(q::quote_json(db, *quote, q::quote_reading(db, organization_id, now)));
}

}  // namespace

void add_quote_routes(Router& router, Services& services) {
  router.add("GET", "/quote-settings", "quoteSettings", Access::Owner, [&services](RequestContext& context) {
    const Identity& owner = context.identity();
    return services.database.read([&](Connection& db) {
      return Reply::object(q::settings_json(q::quote_settings(db, owner.organization_id)));
    });
  });

  router.add("PUT", "/quote-settings", "saveQuoteSettings", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               const q::QuoteSettings settings = q::read_settings_body(body);
               const Identity& owner = context.identity();
               services.database.write([&](Connection& db) {
                 q::save_quote_settings(db, owner.organization_id, settings, services.clock.now());
               });
               return Reply::no_content();
             });

  router.add("GET", "/quotes", "quotes", Access::Owner, [&services](RequestContext& context) {
    const Identity& owner = context.identity();
    return services.database.read([&](Connection& db) {
      const q::QuoteReading reading = q::quote_reading(db, owner.organization_id, services.clock.now());
      json list = json::array();
      for (const q::Quote& quote : q::list_quotes(db, owner.organization_id)) {
        list.push_back(q::summary_json(db, quote, reading));
      }
      return Reply::object({{"quotes", list}});
    });
  });

  router.add("GET", "/quotes/{quoteId}", "quote", Access::Owner, [&services](RequestContext& context) {
    const Identity& owner = context.identity();
    return services.database.read([&](Connection& db) {
      return quote_reply(db, owner.organization_id, context.path_param("quoteId"), services.clock.now());
    });
  });

  router.add("POST", "/quotes", "syncQuote", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               const q::DraftSync sync = q::read_draft_sync(body, q::SyncKind::kCreate);
               const Identity& owner = context.identity();
               return services.database.write([&](Connection& db) {
                 const TimePoint now = services.clock.now();
                 const std::string id = q::create_or_repeat(db, owner.organization_id, sync, now);
                 return quote_reply(db, owner.organization_id, id, now);
               });
             },
             {.max_body = kQuoteBodyLimit});

  router.add("PUT", "/quotes/{quoteId}", "syncQuote", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               const q::DraftSync sync = q::read_draft_sync(body, q::SyncKind::kUpdate);
               const Identity& owner = context.identity();
               return services.database.write([&](Connection& db) {
                 const TimePoint now = services.clock.now();
                 const std::string id =
                     q::update_draft(db, owner.organization_id, context.path_param("quoteId"), sync, now);
                 return quote_reply(db, owner.organization_id, id, now);
               });
             },
             {.max_body = kQuoteBodyLimit});

  router.add("POST", "/quotes/{quoteId}/discard", "discardQuote", Access::Owner,
             [&services](RequestContext& context) {
               context.body().finish();
               const Identity& owner = context.identity();
               services.database.write([&](Connection& db) {
                 q::discard_draft(db, owner.organization_id, context.path_param("quoteId"),
                                  services.clock.now());
               });
               return Reply::no_content();
             });
}

}  // namespace ardoxa
