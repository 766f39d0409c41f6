/*
 * Binds the owner's HTTP routes for invoices and their settings to the domain functions, which
 * hold the business rules. Handlers read the body and the identity, then do their store work
 * inside one read or write transaction and build the reply from it. Routes that create or issue an
 * invoice answer with its full view, read back in the same transaction; saving and discarding
 * answer with no content. The time is taken from the service's clock, so it follows that clock
 * rather than the machine's.
 */
#include "domains/invoices/invoice_routes.h"

#include "domains/invoices/invoice_drafts.h"
#include "domains/invoices/invoice_followup_routes.h"
#include "domains/invoices/invoice_from_quote.h"
#include "domains/invoices/invoice_input.h"
#include "domains/invoices/invoice_issue.h"
#include "domains/invoices/invoice_reading.h"
#include "domains/invoices/invoice_settings.h"
#include "domains/invoices/invoice_store.h"
#include "domains/invoices/invoice_view.h"
#include "http/api_error.h"

namespace ardoxa {

namespace {

using nlohmann::json;
namespace inv = invoices;

// An invoice of 200 lines with long labels is larger than an ordinary body.
constexpr size_t kInvoiceBodyLimit = 1024 * 1024;

// Reads the invoice again from the store instead of reusing what the caller holds, so a reply
// after a write shows what was stored, including values set on the way. It must run inside the
// caller's transaction to see that write. An identifier not found for this organisation gives a
// 404, before the reading is built.
Reply invoice_reply(Connection& db, const std::string& organization_id, const std::string& id,
                    TimePoint now) {
  const auto invoice = inv::find_invoice(db, organization_id, id);
  if (!invoice) throw not_found();
  inv::InvoiceReading reading(db, organization_id, now);
  return Reply::object(inv::invoice_json(db, reading, *invoice));
}

}  // namespace

// The handlers keep a reference to `services`, which must therefore outlive the router. Each route
// here asks for Access::Owner, and the organisation comes from the caller's identity, never from
// the path or the body, so an identifier is looked up within the caller's own organisation.
void add_invoice_routes(Router& router, Services& services) {
  router.add(
      "GET", "/invoice-settings", "invoiceSettings", Access::Owner, [&services](RequestContext& context) {
        const Identity& owner = context.identity();
        return services.database.read([&](Connection& db) {
          const inv::InvoiceSettings settings = inv::invoice_settings(db, owner.organization_id);
          return Reply::object(inv::settings_json(db, owner.organization_id, settings, services.clock.now()));
        });
      });

  router.add("PUT", "/invoice-settings", "saveInvoiceSettings", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               // The body is parsed before the transaction opens, so a refused body never takes
               // the write lock.
               const inv::InvoiceSettings settings = inv::read_settings_body(body);
               const Identity& owner = context.identity();
               services.database.write([&](Connection& db) {
                 inv::save_invoice_settings(db, owner.organization_id, settings, services.clock.now());
               });
               return Reply::no_content();
             });

  router.add("GET", "/invoices", "invoices", Access::Owner, [&services](RequestContext& context) {
    const Identity& owner = context.identity();
    return services.database.read([&](Connection& db) {
      // A single reading serves the whole list: today, the settings and the identity are read
      // once, and each draft and issued invoice is measured against the same day.
      inv::InvoiceReading reading(db, owner.organization_id, services.clock.now());
      json list = json::array();
      for (const inv::Invoice& invoice : inv::list_invoices(db, owner.organization_id)) {
        list.push_back(inv::summary_json(db, reading, invoice));
      }
      return Reply::object({{"invoices", list}});
    });
  });

  router.add("GET", "/invoices/{invoiceId}", "invoice", Access::Owner, [&services](RequestContext& context) {
    const Identity& owner = context.identity();
    return services.database.read([&](Connection& db) {
      return invoice_reply(db, owner.organization_id, context.path_param("invoiceId"), services.clock.now());
    });
  });

  router.add("GET", "/invoices/{invoiceId}/pdf", "invoicePdf", Access::Owner,
             [&services](RequestContext& context) {
               const Identity& owner = context.identity();
               return services.database.read([&](Connection& db) {
                 auto pdf = inv::pdf_of(db, owner.organization_id, context.path_param("invoiceId"));
                 // Having no PDF to give answers 404, just as an unknown invoice does, so the
                 // caller cannot tell the two apart from the status.
                 if (!pdf) throw not_found();
                 return Reply::file(std::move(*pdf), "application/pdf");
               });
             });

  router.add("POST", "/invoices", "createInvoice", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               const inv::InvoiceInput input = inv::read_invoice_input(body);
               const Identity& owner = context.identity();
               return services.database.write([&](Connection& db) {
                 // The instant is taken once and passed to both the creation and the reply, so a
                 // draft saved just before midnight is not shown with the figures of the next day.
                 const TimePoint now = services.clock.now();
                 const std::string id = inv::create_invoice(db, owner.organization_id, input, now);
                 return invoice_reply(db, owner.organization_id, id, now);
               });
             },
             {.max_body = kInvoiceBodyLimit});

  // saveInvoice and saveDeposit: the body follows the draft's kind.
  router.add("PUT", "/invoices/{invoiceId}", "saveInvoice", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               const Identity& owner = context.identity();
               // Unlike creation, the body is handed over unread: which fields it may hold depends
               // on whether the stored draft is an invoice or a deposit, and that is known only
               // once the draft has been read in this transaction.
               services.database.write([&](Connection& db) {
                 inv::save_draft(db, owner.organization_id, context.path_param("invoiceId"), body,
                                 services.clock.now());
               });
               return Reply::no_content();
             },
             {.max_body = kInvoiceBodyLimit});

  router.add("POST", "/invoices/{invoiceId}/discard", "discardInvoice", Access::Owner,
             [&services](RequestContext& context) {
               // Nothing in the body is used, so it is closed before the store is touched.
               context.body().finish();
               const Identity& owner = context.identity();
               services.database.write([&](Connection& db) {
                 inv::discard_draft(db, owner.organization_id, context.path_param("invoiceId"),
                                    services.clock.now());
               });
               return Reply::no_content();
             });

  router.add("POST", "/quotes/{quoteId}/invoice", "invoiceFromQuote", Access::Owner,
             [&services](RequestContext& context) {
               context.body().finish();
               const Identity& owner = context.identity();
               return services.database.write([&](Connection& db) {
                 const TimePoint now = services.clock.now();
                 // The quote's identifier comes from the path, and the new draft's identifier is
                 // what the reply is built from. Creation and reply share one transaction, so an
                 // exception while building the reply also leaves the handler through the write.
                 const std::string id =
                     inv::invoice_from_quote(db, owner.organization_id, context.path_param("quoteId"), now);
                 return invoice_reply(db, owner.organization_id, id, now);
               });
             });

  router.add("POST", "/quotes/{quoteId}/deposit-invoice", "depositFromQuote", Access::Owner,
             [&services](RequestContext& context) {
               context.body().finish();
               const Identity& owner = context.identity();
               return services.database.write([&](Connection& db) {
                 const TimePoint now = services.clock.now();
                 // Same course as invoiceFromQuote, but the draft is a deposit, whose amount and
                 // VAT split are computed from the quote when the reply is built.
                 const std::string id =
                     inv::deposit_from_quote(db, owner.organization_id, context.path_param("quoteId"), now);
                 return invoice_reply(db, owner.organization_id, id, now);
               });
             });

  router.add("POST", "/invoices/{invoiceId}/issue", "issueInvoice", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               const inv::IssuingRequest request = inv::read_issuing_request(body);
               const Identity& owner = context.identity();
               return services.database.write([&](Connection& db) {
                 const TimePoint now = services.clock.now();
                 const std::string id = context.path_param("invoiceId");
                 // Must come before the reply: issuing freezes the figures, and the reply then
                 // shows the frozen ones instead of a draft's figures computed now. The request
                 // was read before the transaction, so a malformed one issues nothing.
                 inv::issue_invoice(db, owner.organization_id, id, request, now);
                 return invoice_reply(db, owner.organization_id, id, now);
               });
             });

  // The follow-up routes are registered through this call, so a caller needs only this one
  // function for both groups.
  add_invoice_followup_routes(router, services);
}

}  // namespace ardoxa
