// What an answer about invoices reads once (today, the company, the settings,
// the rates of each date), and the figures of a stored invoice: a draft's
// computed now (its lines at the rates of its operation date, a balance
// draft's deductions, a deposit draft's amount and split from its quote), an
// issued one's as issuing froze them.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "clock/clock.h"
#include "domains/company/identity_records.h"
#include "domains/invoices/invoice_figures.h"
#include "domains/invoices/invoice_record.h"
#include "domains/invoices/invoice_settings.h"
#include "domains/invoices/vat_on_date.h"
#include "store/database.h"

namespace ardoxa::invoices {

struct InvoiceReading {
  InvoiceReading(Connection& db, const std::string& organization_id, TimePoint now);

  std::string organization_id;
  TimePoint now;
  std::string today;  // "AAAA-MM-JJ" in the organisation's time zone
  bool rates_confirmed = false;
  std::optional<company::CompanyIdentity> identity;
  InvoiceSettings settings;
  VatOptionsByDate options;
};

// The figures of a draft or an issued invoice. A draft whose total went past
// the limit after it was saved (a change of rates) reads without VAT rather
// than fail.
InvoiceFigures figures_of(Connection& db, InvoiceReading& reading, const Invoice& invoice);

// The figures of a FACTURE draft's input at the rates of its date; throws
// rules::amounts::TotalTooLarge beyond the limit (what a save refuses).
InvoiceFigures input_figures(Connection& db, InvoiceReading& reading, const Invoice& invoice);

// The issued deposits of the quote that no credit note cancelled, as deductions.
std::vector<Deduction> deposits_to_deduct(Connection& db, const std::string& organization_id,
                                          const std::string& quote_id);

// What issuing keeps of an invoice's figures and client, and its reading back.
nlohmann::json frozen_json(const InvoiceFigures& figures, const nlohmann::json& client);
InvoiceFigures frozen_figures(const Invoice& invoice);
nlohmann::json frozen_client(const Invoice& invoice);

nlohmann::json totals_json(const Totals& totals);
nlohmann::json by_rate_json(const std::vector<VatRow>& rows);

}  // namespace ardoxa::invoices
