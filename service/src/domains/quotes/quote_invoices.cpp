/*
 * Gathers a quote's invoices by asking the registered modules through their optional callbacks,
 * and shapes the result as JSON. Modules add to one shared QuoteInvoices in registration order,
 * whereas a cancellation check stops at the first module that objects.
 */
#include "domains/quotes/quote_invoices.h"

#include "domains/domain_module.h"

namespace ardoxa::quotes {

namespace {

using nlohmann::json;

template <typename T>
json nullable(const std::optional<T>& value) {
  return value ? json(*value) : json(nullptr);
}

}  // namespace

QuoteInvoices invoices_of_quote(Connection& db, const std::string& organization_id,
                                const std::string& quote_id) {
  QuoteInvoices invoices;
  for (const DomainModule& module : domain_modules()) {
    // A module may leave this callback empty, and calling an empty std::function throws
    // std::bad_function_call.
    if (module.quote_invoices.add) module.quote_invoices.add(db, organization_id, quote_id, invoices);
  }
  return invoices;
}

std::optional<std::string> cancel_refusal(Connection& db, const std::string& organization_id,
                                          const std::string& quote_id) {
  for (const DomainModule& module : domain_modules()) {
    if (!module.quote_invoices.cancel_refusal) continue;
    // The first code found is returned, so module order decides which one the caller sees.
    if (auto code = module.quote_invoices.cancel_refusal(db, organization_id, quote_id)) return code;
  }
  return std::nullopt;
}

json invoice_json(const QuoteInvoices& invoices) {
  // Becomes JSON null, whereas a quote without deposits gives an empty array.
  if (!invoices.invoice) return nullptr;
  return {{"id", invoices.invoice->id}, {"number", nullable(invoices.invoice->number)}};
}

json deposits_json(const QuoteInvoices& invoices) {
  json list = json::array();
  for (const LinkedDeposit& deposit : invoices.deposits) {
    list.push_back({{"id", deposit.id},
                    {"number", nullable(deposit.number)},
                    {"totalTtcCents", nullable(deposit.total_ttc_cents)},
                    {"state", deposit.state}});
  }
  return list;
}

}  // namespace ardoxa::quotes
