/*
 * Registers the routes that save the company memory, propose one from an uploaded invoice, and set
 * the state that decides whether a proposal is made. Saving checks the body before opening the
 * write, then stores the result under the caller's organization. The proposal route reads the
 * state the development route writes.
 */
#include "domains/company/memory_routes.h"

#include "domains/company/invoice_reading.h"
#include "domains/company/memory_records.h"
#include "domains/company/memory_store.h"
#include "domains/company/reading_control.h"
#include "http/api_error.h"

namespace ardoxa {

void add_memory_routes(Router& router, Services& services) {
  router.add("PUT", "/company/memory", "saveMemory", Access::Owner, [&services](RequestContext& context) {
    JsonBody body = context.body();
    const nlohmann::json memory = company::read_memory(body);
    const Identity& owner = context.identity();
    services.database.write([&](Connection& db) {
      company::save_memory(db, owner.organization_id, memory, services.clock.now());
    });
    return Reply::no_content();
  });

  router.add("POST", "/company/memory/proposal", "proposeMemory", Access::Owner,
             [&services](RequestContext& context) {
               const std::string& pdf = context.request().body;
               // The body is the raw PDF rather than JSON, so both checks work directly on its
               // bytes, size first.
               if (pdf.size() > company::kMaxProposalBytes) throw ApiError(413, "TROP_GROS");
               if (!company::looks_like_pdf(pdf)) throw ApiError(415, "PAS_UN_PDF");
               const std::string state =
                   services.database.read([](Connection& db) { return company::invoice_reading_state(db); });
               // The stored state doubles as the reason: BUDGET gives ok false with reason BUDGET,
               // as an ordinary reply and not as an ApiError.
               if (state != "DISPONIBLE") return Reply::object({{"ok", false}, {"reason", state}});
               return Reply::object(company::read_invoice(pdf));
             });

  router.add(
      "POST", "/dev/invoice-reading", "devInvoiceReading", Access::Public,
      [&services](RequestContext& context) {
        JsonBody body = context.body();
        const std::string state = body.text("state");
        body.finish();
        // Any other text is refused because the proposal route would take it as a refusal and
        // repeat it as the reason.
        if (state != "DISPONIBLE" && state != "BUDGET" && state != "INDISPONIBLE") {
          throw refused("ETAT_INCONNU");
        }
        services.database.write([&](Connection& db) { company::set_invoice_reading_state(db, state); });
        return Reply::no_content();
      });
}

}  // namespace ardoxa
