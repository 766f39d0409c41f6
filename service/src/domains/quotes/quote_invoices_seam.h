// What the invoicing module tells the quotes module about a quote's invoices:
// the quote record's `invoice` and `deposits`, and why an accepted quote can
// no longer be cancelled (FACTURE_EXISTE). A module fills the
// `quote_invoices` member of its DomainModule; the quotes module asks every
// module in the order of domains.cpp, with the connection of its own
// transaction, and only about a quote of the caller's organisation.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/database.h"

namespace ardoxa::quotes {

// The quote's invoice: a draft, or an issued one not cancelled by a credit note.
struct LinkedInvoice {
  std::string id;
  std::optional<std::string> number;
};

// One deposit invoice asked on the quote, with its state (`BROUILLON`, or the
// payment state of an issued deposit).
struct LinkedDeposit {
  std::string id;
  std::optional<std::string> number;
  std::optional<long long> total_ttc_cents;
  std::string state;
};

struct QuoteInvoices {
  std::optional<LinkedInvoice> invoice;
  std::vector<LinkedDeposit> deposits;
};

struct QuoteInvoicesSeam {
  // Adds what the module knows of the quote's invoices.
  std::function<void(Connection&, const std::string& organization_id, const std::string& quote_id,
                     QuoteInvoices&)>
      add = nullptr;
  // Why the quote cannot be cancelled now, as the 409 code; none when it can.
  std::function<std::optional<std::string>(Connection&, const std::string& organization_id,
                                           const std::string& quote_id)>
      cancel_refusal = nullptr;
};

}  // namespace ardoxa::quotes
