/*
 * Binds the quote and quote-settings endpoints to the domain functions, all under owner access. A
 * handler reads and closes its body first, then opens one read or write transaction in which the
 * domain function runs and, for most changes, the reply is built from the stored record. The
 * organisation comes from the caller's identity, never from the path or body, and is passed to the
 * lookups so that they stay within it. Handlers keep a reference to the services, which must
 * outlive the router.
 */
#include "domains/quotes/quote_routes.h"

#include "domains/quotes/quote_email.h"
#include "domains/quotes/quote_input.h"
#include "domains/quotes/quote_outcomes.h"
#include "domains/quotes/quote_settings.h"
#include "domains/quotes/quote_signing.h"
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

// Loads the quote afresh, so after a write the reply shows what was stored. Called inside the same
// transaction, it sees that write before it is committed. A discarded quote answers as not found.
Reply quote_reply(Connection& db, const std::string& organization_id, const std::string& id, TimePoint now) {
  const auto quote = q::find_quote(db, organization_id, id);
  if (!quote || quote->discarded()) throw not_found();
  return Reply::object(q::quote_json(db, *quote, q::quote_reading(db, organization_id, now)));
}

// A move of a signed quote that answers the quote record.
using QuoteMove = void (*)(Connection&, const std::string&, const std::string&, TimePoint);

// Registers a move that takes no body and answers with the same quote. The function pointer is
// captured by value, since the parameter is gone by the time a request arrives.
void add_move(Router& router, Services& services, const char* path, const char* operation, QuoteMove move) {
  router.add("POST", path, operation, Access::Owner, [&services, move](RequestContext& context) {
    // Nothing is read before closing, so any key sent in the body is refused.
    context.body().finish();
    const Identity& owner = context.identity();
    const std::string id = context.path_param("quoteId");
    return services.database.write([&](Connection& db) {
      // The time is read once, so the move and the figures in its reply rest on the same instant.
      const TimePoint now = services.clock.now();
      move(db, owner.organization_id, id, now);
      return quote_reply(db, owner.organization_id, id, now);
    });
  });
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
               // Held in a named variable because the readers take the body by non-const
               // reference. A refused body throws here, before a write transaction is opened.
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
      // A single reading covers the list, so its summaries are all judged at the same instant.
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

  // Creation shares its operation name with the PUT below, but reads the body as kCreate, which
  // requires localDraftId. The larger body limit is needed on both routes because both carry the
  // full list of lines.
  router.add("POST", "/quotes", "syncQuote", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               const q::DraftSync sync = q::read_draft_sync(body, q::SyncKind::kCreate);
               const Identity& owner = context.identity();
               return services.database.write([&](Connection& db) {
                 const TimePoint now = services.clock.now();
                 const std::string id = q::create_or_repeat(db, owner.organization_id, sync, now);
                 // The reply follows the id returned by create_or_repeat, as the path holds none.
                 return quote_reply(db, owner.organization_id, id, now);
               });
             },
             {.max_body = kQuoteBodyLimit});

  router.add("PUT", "/quotes/{quoteId}", "syncQuote", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               // Reading as kUpdate refuses a localDraftId: the quote is named by the path alone.
               const q::DraftSync sync = q::read_draft_sync(body, q::SyncKind::kUpdate);
               const Identity& owner = context.identity();
               return services.database.write([&](Connection& db) {
                 const TimePoint now = services.clock.now();
                 const std::string id =
                     q::update_draft(db, owner.organization_id, context.path_param("quoteId"), sync, now);
                 // Uses the id that update_draft returns, not the one in the path, so the reply
                 // follows whatever quote the update settled on.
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
               // There is no record to send back, since quote_reply would answer a discarded quote
               // with not found.
               return Reply::no_content();
             });

  router.add("POST", "/quotes/{quoteId}/sign", "signAndStamp", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               // The signer sends back the updatedAt and total including VAT they had in front of
               // them, and both go to sign_quote with the request. The body is closed before the
               // transaction starts.
               q::ShownVersion shown;
               shown.updated_at = body.text("updatedAt");
               shown.total_ttc_cents = body.integer("totalTtcCents");
               body.finish();
               const Identity& owner = context.identity();
               const std::string id = context.path_param("quoteId");
               return services.database.write([&](Connection& db) {
                 const TimePoint now = services.clock.now();
                 // Signing and the reply share one transaction, so a failure while building the
                 // reply also undoes the signing.
                 q::sign_quote(db, owner.organization_id, id, shown, now);
                 return quote_reply(db, owner.organization_id, id, now);
               });
             });

  // Kept apart from add_move because the answer is the acceptance result, with the reserved and
  // missing quantities, instead of the quote record. Repeating the request succeeds and reports
  // alreadyAccepted.
  router.add("POST", "/quotes/{quoteId}/accept", "acceptQuote", Access::Owner,
             [&services](RequestContext& context) {
               context.body().finish();
               const Identity& owner = context.identity();
               return services.database.write([&](Connection& db) {
                 return Reply::object(q::to_json(q::accept_quote(
                     db, owner.organization_id, context.path_param("quoteId"), services.clock.now())));
               });
             });
  add_move(router, services, "/quotes/{quoteId}/refuse", "refuseQuote", q::refuse_quote);
  add_move(router, services, "/quotes/{quoteId}/cancel", "cancelQuote", q::cancel_quote);

  // Not an add_move either: the function returns the id of the new draft, and the reply shows that
  // draft, not the signed quote named in the path.
  router.add("POST", "/quotes/{quoteId}/correct", "correctQuote", Access::Owner,
             [&services](RequestContext& context) {
               context.body().finish();
               const Identity& owner = context.identity();
               return services.database.write([&](Connection& db) {
                 const TimePoint now = services.clock.now();
                 const std::string copy =
                     q::correct_quote(db, owner.organization_id, context.path_param("quoteId"), now);
                 return quote_reply(db, owner.organization_id, copy, now);
               });
             });

  router.add("GET", "/quotes/{quoteId}/pdf", "quotePdf", Access::Owner, [&services](RequestContext& context) {
    const Identity& owner = context.identity();
    // The return type is spelled out because the branches return different types, std::nullopt
    // among them.
    auto pdf = services.database.read([&](Connection& db) -> std::optional<q::StoredPdf> {
      // quote_pdf is given only the quote id, so this lookup is what ties the file to the caller's
      // organisation; it has to come first.
      const auto quote = q::find_quote(db, owner.organization_id, context.path_param("quoteId"));
      if (!quote || quote->discarded() || quote->is_draft()) return std::nullopt;
      return q::quote_pdf(db, quote->id);
    });
    // An unknown quote, a discarded one, a draft and a quote without a stored PDF all end in the
    // same answer.
    if (!pdf) throw not_found();
    return Reply::file(std::move(pdf->bytes), "application/pdf");
  });

  router.add("GET", "/quotes/{quoteId}/email-draft", "quoteEmailDraft", Access::Owner,
             [&services](RequestContext& context) {
               const Identity& owner = context.identity();
               // Preparing the proposed message needs only a read transaction; the POST below
               // takes a write one.
               return services.database.read([&](Connection& db) {
                 return Reply::object(q::email_draft(db, owner.organization_id, context.path_param("quoteId"),
                                                     services.clock.now()));
               });
             });

  router.add(
      "POST", "/quotes/{quoteId}/email", "prepareQuoteEmail", Access::Owner,
      [&services](RequestContext& context) {
        JsonBody body = context.body();
        // The request is read and checked outside the transaction, so a malformed one never holds
        // the database for writing.
        const q::QuoteEmailRequest request = q::read_email_request(body);
        const Identity& owner = context.identity();
        return services.database.write([&](Connection& db) {
          return Reply::object(q::prepare_email(db, owner.organization_id, context.path_param("quoteId"),
                                                request, services.clock.now()));
        });
      });
}

}  // namespace ardoxa
