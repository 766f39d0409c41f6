/*
 * Registers the HTTP routes that follow an invoice after issue and ties each to a domain function.
 * A handler reads its request body, where it takes one, before opening services.database.read or
 * write, so a refused body never reaches the database. Inside the callback it pairs the path's ids
 * with the organisation of the caller's identity. The payment, credit note and correction routes
 * then build their reply with record_of on the same connection, so that it shows what was just
 * stored.
 */
#include "domains/invoices/invoice_followup_routes.h"

#include "domains/invoices/credit_notes.h"
#include "domains/invoices/einvoice_check.h"
#include "domains/invoices/invoice_counter_start.h"
#include "domains/invoices/invoice_payments.h"
#include "domains/invoices/invoice_reading.h"
#include "domains/invoices/invoice_reminders.h"
#include "domains/invoices/invoice_sending.h"
#include "domains/invoices/invoice_settings.h"
#include "domains/invoices/invoice_store.h"
#include "domains/invoices/invoice_view.h"
#include "http/api_error.h"

namespace ardoxa {

namespace {

namespace inv = invoices;

// Loads the record again by id instead of patching an earlier copy, so the caller must have made
// its change on this same `db` first. The InvoiceReading takes the `now` of that change, which
// keeps the reply and the stored change on the same day even around midnight.
Reply record_of(Connection& db, const std::string& organization_id, const std::string& id, TimePoint now) {
  const auto invoice = inv::find_invoice(db, organization_id, id);
  // An id that this organisation does not have ends in the same not-found answer as one that does
  // not exist, because the lookup takes both.
  if (!invoice) throw not_found();
  inv::InvoiceReading reading(db, organization_id, now);
  return Reply::object(inv::invoice_json(db, reading, *invoice));
}

}  // namespace

// The handlers capture `services` by reference and run long after this function has returned, so
// `services` must outlive the router.
void add_invoice_followup_routes(Router& router, Services& services) {
  // The reply is built from settings read again after the change, not from the number in the
  // request.
  router.add("POST", "/invoice-settings/counter-start", "setCounterStart", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               const long long last_number = inv::read_counter_start(body);
               const Identity& owner = context.identity();
               return services.database.write([&](Connection& db) {
                 // One instant serves both the change and the reply; two clock readings could fall
                 // on different days.
                 const TimePoint now = services.clock.now();
                 inv::set_counter_start(db, owner.organization_id, last_number, now);
                 return Reply::object(inv::settings_json(
                     db, owner.organization_id, inv::invoice_settings(db, owner.organization_id), now));
               });
             });

  // A POST because the issuing request travels in the body, yet the work runs under database.read:
  // it must stay free of writes.
  router.add(
      "POST", "/invoices/{invoiceId}/einvoice-check", "einvoiceCheck", Access::Owner,
      [&services](RequestContext& context) {
        JsonBody body = context.body();
        const inv::IssuingRequest request = inv::read_issuing_request(body);
        const Identity& owner = context.identity();
        return services.database.read([&](Connection& db) {
          return Reply::object(inv::einvoice_check(db, owner.organization_id, context.path_param("invoiceId"),
                                                   request, services.clock.now()));
        });
      });

  // Replies with the whole invoice record, so the caller sees the new payment and the state it
  // leads to at once.
  router.add("POST", "/invoices/{invoiceId}/payments", "recordPayment", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               const inv::PaymentRequest request = inv::read_payment_request(body);
               const Identity& owner = context.identity();
               return services.database.write([&](Connection& db) {
                 const TimePoint now = services.clock.now();
                 const std::string id = context.path_param("invoiceId");
                 // The payment must be recorded before record_of runs, or the reply would show the
                 // invoice without it.
                 inv::record_payment(db, owner.organization_id, id, request, now);
                 return record_of(db, owner.organization_id, id, now);
               });
             });

  router.add("POST", "/invoices/{invoiceId}/payments/{paymentId}/cancel", "cancelPayment", Access::Owner,
             [&services](RequestContext& context) {
               // Nothing is read from the body before finish(), so a key of whatever name counts
               // as unknown and is refused.
               context.body().finish();
               const Identity& owner = context.identity();
               return services.database.write([&](Connection& db) {
                 const TimePoint now = services.clock.now();
                 const std::string id = context.path_param("invoiceId");
                 // The payment is named together with its invoice and organisation, not by its own
                 // id alone.
                 inv::cancel_payment(db, owner.organization_id, id, context.path_param("paymentId"), now);
                 return record_of(db, owner.organization_id, id, now);
               });
             });

  // The path names the invoice being credited, but the reply is the record of the credit note.
  router.add("POST", "/invoices/{invoiceId}/credit-notes", "creditNote", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               const inv::CreditNoteRequest request = inv::read_credit_note_request(body);
               const Identity& owner = context.identity();
               return services.database.write([&](Connection& db) {
                 const TimePoint now = services.clock.now();
                 // credit_note returns the id of the record it made; passing the path's id to
                 // record_of instead would show the credited invoice.
                 const std::string credit = inv::credit_note(db, owner.organization_id,
                                                             context.path_param("invoiceId"), request, now);
                 return record_of(db, owner.organization_id, credit, now);
               });
             });

  // Answers with the new draft's record, under its own id, which the caller needs to go on
  // editing.
  router.add("POST", "/invoices/{invoiceId}/correct", "correctInvoice", Access::Owner,
             [&services](RequestContext& context) {
               // As for a cancelled payment, the request carries no fields and finish() refuses a
               // body that has some.
               context.body().finish();
               const Identity& owner = context.identity();
               return services.database.write([&](Connection& db) {
                 const TimePoint now = services.clock.now();
                 const std::string draft =
                     inv::correct_invoice(db, owner.organization_id, context.path_param("invoiceId"), now);
                 return record_of(db, owner.organization_id, draft, now);
               });
             });

  // Takes no body and runs under database.read, so asking for the draft text leaves
  // `last_email_to` and `last_email_at` as they were.
  router.add("GET", "/invoices/{invoiceId}/email-draft", "invoiceEmailDraft", Access::Owner,
             [&services](RequestContext& context) {
               const Identity& owner = context.identity();
               return services.database.read([&](Connection& db) {
                 return Reply::object(inv::invoice_email_draft(
                     db, owner.organization_id, context.path_param("invoiceId"), services.clock.now()));
               });
             });

  // Unlike the payment routes, the reply is what prepare_invoice_email returns, not the invoice's
  // record.
  router.add(
      "POST", "/invoices/{invoiceId}/email", "prepareInvoiceEmail", Access::Owner,
      [&services](RequestContext& context) {
        JsonBody body = context.body();
        const inv::EmailRequest request = inv::read_email_request(body);
        const Identity& owner = context.identity();
        return services.database.write([&](Connection& db) {
          return Reply::object(inv::prepare_invoice_email(
              db, owner.organization_id, context.path_param("invoiceId"), request, services.clock.now()));
        });
      });

  router.add("PUT", "/invoices/{invoiceId}/reminders", "setRemindersStopped", Access::Owner,
             [&services](RequestContext& context) {
               JsonBody body = context.body();
               const auto stopped = body.optional_boolean("stopped");
               // Called before the missing-value test, so a misspelt key is refused as unknown and
               // not reported as a missing `stopped`.
               body.finish();
               // Tests whether a value was given, not what it is: {"stopped": false} passes and
               // hands false on, while {} is refused.
               if (!stopped) throw refused("TYPE_INVALIDE");
               const Identity& owner = context.identity();
               services.database.write([&](Connection& db) {
                 inv::set_reminders_stopped(db, owner.organization_id, context.path_param("invoiceId"),
                                            *stopped, services.clock.now());
               });
               // The write callback returns nothing, so the empty reply is made here, once the
               // write has returned without throwing.
               return Reply::no_content();
             });

  // Covers the whole organisation: there is no invoice in the path, and the identity alone sets
  // the scope.
  router.add(
      "GET", "/reminders/missing-email", "remindersMissingEmail", Access::Owner,
      [&services](RequestContext& context) {
        const Identity& owner = context.identity();
        return services.database.read([&](Connection& db) {
          return Reply::object(inv::reminders_missing_email(db, owner.organization_id, services.clock.now()));
        });
      });
}

}  // namespace ardoxa
