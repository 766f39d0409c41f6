// The binding figures of an invoice, computed by the service with the shared
// money rules: each line's rate and total, the VAT rows and the three totals;
// for a balance invoice, the totals of the whole works and what remains once
// the deposits are deducted, rate by rate; for a deposit, its amount split
// into excluding-VAT and VAT parts that add up to it exactly.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ardoxa/rules/amounts/document_totals.h"
#include "domains/company/vat_categories.h"
#include "domains/invoices/invoice_record.h"

namespace ardoxa::invoices {

using rules::amounts::VatRow;

struct Totals {
  std::vector<VatRow> by_rate;  // highest rate first
  long long total_ht_cents = 0;
  long long total_vat_cents = 0;
  long long total_ttc_cents = 0;
};

// An issued deposit deducted from a balance invoice.
struct Deduction {
  std::string invoice_id;
  std::optional<std::string> number;
  std::optional<std::string> issued_on;
  Totals totals;
  bool paid = false;
};

// What a deposit draft asks, and where the quote stands.
struct DepositSummary {
  std::string mode;
  std::optional<long long> value;
  std::optional<long long> quote_deposit_bp;
  long long quote_total_ttc_cents = 0;
  long long already_requested_cents = 0;  // the quote's other deposits, issued and not cancelled
  long long remaining_cents = 0;
  // The amount asked, including VAT (none in mode DEVIS on a quote without rate).
  std::optional<long long> amount_cents;
};

struct InvoiceFigures {
  bool charges_vat = true;
  bool vat_known = false;
  // The lines with their rate (or none) and total as they read now.
  std::vector<InvoiceLine> lines;
  Totals totals;                // on a balance invoice, what remains to pay
  std::optional<Totals> works;  // a balance invoice: the whole works
  std::vector<Deduction> deductions;
  std::optional<std::string> operation_nature;  // BIENS, SERVICES, BIENS_ET_SERVICES
  std::optional<DepositSummary> deposit;
  // A line whose category the organisation does not offer on the date.
  bool category_unavailable = false;
};

// The lines at the rates of `options`: a line's own rate when it has one (a
// deposit's), else its category's when the rates are confirmed. VAT is
// computed only when VAT is charged and every line has a rate. Throws
// rules::amounts::TotalTooLarge above 10 000 000 000 cents including VAT.
InvoiceFigures line_figures(const std::vector<InvoiceLine>& lines,
                            const company::VatCategoryOptions& options);

// What remains of the works once the deductions are taken off, rate by rate
// (bases and VAT alike); rows that come to nothing are left out.
Totals remaining_after(const Totals& works, const std::vector<Deduction>& deductions);

// BIENS when every nature is BIEN, SERVICES when every one is SERVICE,
// BIENS_ET_SERVICES for both, none without a line.
std::optional<std::string> operation_nature(const std::vector<std::string>& natures);

// One rate's part of a deposit.
struct DepositPart {
  std::optional<long long> vat_bp;  // none when no VAT is computed
  long long ht_cents = 0;
  long long vat_cents = 0;
};

// A deposit of `amount_ttc_cents` spread over the quote's VAT rows: each rate
// takes the part of the deposit its share of the quote's total including VAT
// gives (rounded half up), the highest rate the remainder; each part is then
// split so that its excluding-VAT and VAT amounts add up to it. Without VAT
// computed, one part without rate.
std::vector<DepositPart> split_deposit(long long amount_ttc_cents, const std::vector<VatRow>& quote_rows,
                                       bool computes_vat);

// The totals of a deposit's parts.
Totals deposit_totals(const std::vector<DepositPart>& parts);

}  // namespace ardoxa::invoices
