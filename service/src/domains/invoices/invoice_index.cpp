/*
 * Publishes invoices to the search index, the client page and the quote record. index_invoice and
 * unindex_invoice keep one search entry per invoice id, while the two seam functions return sets
 * of callbacks that read the invoices afresh on each call. All share listed_state and still_due,
 * so that what counts as owed is decided in one place. Drafts get their figures from figures_of;
 * frozen_figures is used only where drafts have already been set aside.
 */
#include "domains/invoices/invoice_index.h"

#include <chrono>

#include "domains/invoices/invoice_settlement.h"
#include "domains/invoices/invoice_states.h"
#include "domains/invoices/invoice_store.h"
#include "domains/invoices/invoice_view.h"
#include "domains/search/search_index.h"

namespace ardoxa::invoices {

namespace {

// Serves as both the search group and the client page's section key; entries are removed under the
// same group they were put in, so changing it would strand those already stored.
constexpr const char* kGroup = "INVOICES";
// What a draft without number is called in search results.
constexpr const char* kUnnumberedLabel = "Brouillon";

// The state an entry shows: a draft's status, "AVOIR" for a credit note, else the payment state.
std::string listed_state(Connection& db, const Invoice& invoice, long long total_ttc_cents,
                         const std::string& today) {
  // Drafts and credit notes are settled first, so payment_state is asked only about issued
  // invoices and deposits; if it gives none, the entry reads as still to pay.
  if (invoice.is_draft()) return kDraft;
  if (invoice.kind == kCreditNote) return kCreditNote;
  return payment_state(invoice, total_ttc_cents, settlement_of(db, invoice), today).value_or("A_PAYER");
}

// Overpaid, paid and credit note states are all outside this test, so they add nothing to what a
// client owes.
bool still_due(const std::string& state) { return state == "A_PAYER" || state == "EN_RETARD"; }

// The seam callbacks receive no time from their caller, so they take the day from the system
// clock; index_invoice uses the day of the reading passed to it.
TimePoint system_now() { return std::chrono::system_clock::now(); }

}  // namespace

// Copies the figures, client name and state into the entry as they are now. The caller must index
// again after a change, and the state is the one for `reading.today`.
void index_invoice(Connection& db, InvoiceReading& reading, const Invoice& invoice) {
  const InvoiceFigures figures = figures_of(db, reading, invoice);
  const auto name = client_name(db, invoice);
  search_index::put(db, {.organization_id = invoice.organization_id,
                         .group = kGroup,
                         .record_id = invoice.id,
                         .label = invoice.number.value_or(kUnnumberedLabel),
                         .detail = name,
                         .state = listed_state(db, invoice, figures.totals.total_ttc_cents, reading.today),
                         .amount_cents = figures.totals.total_ttc_cents,
                         .client_id = invoice.client_id,
                         .number = invoice.number,
                         .words = name.value_or(""),
                         .changed_at = invoice.updated_at});
}

void unindex_invoice(Connection& db, const std::string& invoice_id) {
  search_index::remove(db, kGroup, invoice_id);
}

clients::ClientPageSeam client_page_seam() {
  clients::ClientPageSeam seam;
  seam.section = clients::OverviewSection{
      .key = kGroup,
      .count =
          [](Connection& db, const clients::ClientScope& scope) {
            return count_invoices_of_client(db, scope.organization_id, scope.client_id);
          },
      .lines =
          [](Connection& db, const clients::ClientScope& scope, std::optional<int> limit) {
            InvoiceReading reading(db, scope.organization_id, system_now());
            std::vector<clients::OverviewLine> lines;
            for (const Invoice& invoice :
                 invoices_of_client(db, scope.organization_id, scope.client_id, limit)) {
              const InvoiceFigures figures = figures_of(db, reading, invoice);
              // An issued invoice is dated by its issue, a draft by its last change. Keeping ten
              // characters reduces a timestamp such as 2025-03-14T09:30:00Z to 2025-03-14.
              const std::string& when = invoice.issued_on ? *invoice.issued_on : invoice.updated_at;
              lines.push_back({.id = invoice.id,
                               .label = invoice.number,
                               .state = invoice.is_draft()
                                            ? std::string(kDraft)
                                            : payment_state(invoice, figures.totals.total_ttc_cents,
                                                            settlement_of(db, invoice), reading.today)
                                                  .value_or(kCreditNote),
                               .kind = invoice.kind,
                               .amount_cents = figures.totals.total_ttc_cents,
                               .date = when.substr(0, 10)});
            }
            return lines;
          }};
  // Adds to `figures` without resetting it. The amount invoiced is limited to `year`, but the
  // amount due covers invoices of all years.
  seam.add_figures = [](Connection& db, const clients::ClientScope& scope, int year,
                        clients::Figures& figures) {
    InvoiceReading reading(db, scope.organization_id, system_now());
    // The dash closes the year, so 2025 matches only dates that begin with "2025-".
    const std::string prefix = std::to_string(year) + "-";
    for (const Invoice& invoice :
         invoices_of_client(db, scope.organization_id, scope.client_id, std::nullopt)) {
      if (invoice.is_draft()) continue;
      const long long total = frozen_figures(invoice).totals.total_ttc_cents;
      if (invoice.issued_on && invoice.issued_on->starts_with(prefix)) {
        // Credit note totals are taken off: an invoice of 120000 cents and a credit note of 20000
        // issued in the same year add 100000.
        figures.invoiced_cents += invoice.kind == kCreditNote ? -total : total;
      }
      const std::string state = listed_state(db, invoice, total, reading.today);
      if (still_due(state)) {
        // Adds what is left to pay, not the total, so part payments already lower the sum.
        figures.due_cents += balance_cents(total, settlement_of(db, invoice));
        figures.due_count += 1;
      }
    }
  };
  seam.add_due = [](Connection& db, const std::string& organization_id,
                    std::map<std::string, clients::Due>& due) {
    InvoiceReading reading(db, organization_id, system_now());
    for (const Invoice& invoice : issued_invoices(db, organization_id)) {
      // Debts are grouped by client, so an invoice without one has no place in the map.
      if (!invoice.client_id) continue;
      const long long total = frozen_figures(invoice).totals.total_ttc_cents;
      if (!still_due(listed_state(db, invoice, total, reading.today))) continue;
      // The entry is created only once an amount is known to be due, so clients who owe nothing
      // gain none here.
      clients::Due& owed = due[*invoice.client_id];
      owed.count += 1;
      owed.cents += balance_cents(total, settlement_of(db, invoice));
    }
  };
  seam.anonymize_refusal = [](Connection& db,
                              const clients::ClientScope& scope) -> std::optional<std::string> {
    InvoiceReading reading(db, scope.organization_id, system_now());
    for (const Invoice& invoice :
         invoices_of_client(db, scope.organization_id, scope.client_id, std::nullopt)) {
      // A draft would print the client's name once issued.
      if (invoice.is_draft()) return "FACTURE_EN_COURS";
      const std::string state =
          listed_state(db, invoice, frozen_figures(invoice).totals.total_ttc_cents, reading.today);
      // Money to give back blocks anonymising just as money owed does.
      if (still_due(state) || state == "A_REMBOURSER") return "FACTURE_EN_COURS";
    }
    return std::nullopt;
  };
  return seam;
}

quotes::QuoteInvoicesSeam quote_invoices_seam() {
  quotes::QuoteInvoicesSeam seam;
  seam.add = [](Connection& db, const std::string& organization_id, const std::string& quote_id,
                quotes::QuoteInvoices& found) {
    InvoiceReading reading(db, organization_id, system_now());
    for (const Invoice& invoice : invoices_of_quote(db, organization_id, quote_id)) {
      // Drafts are included, with an empty number. A cancelled invoice is passed over, which lets
      // its replacement show; deposits are listed whether cancelled or not.
      if (invoice.kind == kInvoice && !invoice.cancelled()) {
        found.invoice = quotes::LinkedInvoice{invoice.id, invoice.number};
      } else if (invoice.kind == kDeposit) {
        // A deposit may still be a draft, so its figures cannot come from frozen_figures.
        const InvoiceFigures figures = figures_of(db, reading, invoice);
        found.deposits.push_back({invoice.id, invoice.number, figures.totals.total_ttc_cents,
                                  listed_state(db, invoice, figures.totals.total_ttc_cents, reading.today)});
      }
    }
  };
  seam.cancel_refusal = [](Connection& db, const std::string& organization_id,
                           const std::string& quote_id) -> std::optional<std::string> {
    for (const Invoice& invoice : invoices_of_quote(db, organization_id, quote_id)) {
      if (invoice.cancelled()) continue;
      // A draft invoice already prevents cancelling the quote, whereas a deposit does so only once
      // issued.
      if (invoice.kind == kInvoice || (invoice.kind == kDeposit && !invoice.is_draft()))
        return "FACTURE_EXISTE";
    }
    return std::nullopt;
  };
  return seam;
}

}  // namespace ardoxa::invoices
