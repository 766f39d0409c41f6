// Invoices as stored, always within one organisation: another organisation's
// invoice is never found. A discarded draft is deleted with its lines (it had
// no number), so it is gone from every list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "domains/invoices/invoice_record.h"
#include "store/database.h"

namespace ardoxa::invoices {

std::optional<Invoice> find_invoice(Connection& db, const std::string& organization_id,
                                    const std::string& id);
// The organisation's invoices, most recently updated first.
std::vector<Invoice> list_invoices(Connection& db, const std::string& organization_id);
// The invoices made from the quote (any kind and state), oldest first.
std::vector<Invoice> invoices_of_quote(Connection& db, const std::string& organization_id,
                                       const std::string& quote_id);
// The client's invoices, most recently updated first; the first `limit` when given.
std::vector<Invoice> invoices_of_client(Connection& db, const std::string& organization_id,
                                        const std::string& client_id, std::optional<int> limit);
long long count_invoices_of_client(Connection& db, const std::string& organization_id,
                                   const std::string& client_id);
// The organisation's issued invoices and credit notes, for figures.
std::vector<Invoice> issued_invoices(Connection& db, const std::string& organization_id);

void insert_invoice(Connection& db, const Invoice& invoice);
// Replaces a draft's content (what its input gives), its lines and `updated_at`.
void update_draft(Connection& db, const Invoice& invoice);
// Only `updated_at` moves (a balance draft whose deductions changed).
void touch(Connection& db, const std::string& id, const std::string& updated_at);
void delete_draft(Connection& db, const std::string& id);
// Writes what issuing gives: status, number, dates, frozen figures and lines.
void store_issued(Connection& db, const Invoice& invoice);

// The PDF rendered at issuing, and its reading; none for a draft.
void store_pdf(Connection& db, const std::string& id, const std::string& pdf);
std::optional<std::string> pdf_of(Connection& db, const std::string& organization_id, const std::string& id);

}  // namespace ardoxa::invoices
