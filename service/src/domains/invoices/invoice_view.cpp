/*
 * Builds the JSON answers for invoices: invoice_json gives the full record and summary_json a
 * shorter one for lists. Both take their amounts from figures_of, combine them with settlement_of
 * to get the payment state, and look up linked records within the invoice's organisation. Draft or
 * issued is the main split: a draft shows its client as recorded now and has blockers and
 * reminders, while an issued invoice shows the client kept in its frozen data and has neither.
 */
#include "domains/invoices/invoice_view.h"

#include "domains/catalogue/catalogue_store.h"
#include "domains/clients/client_store.h"
#include "domains/invoices/invoice_followup_view.h"
#include "domains/invoices/invoice_settlement.h"
#include "domains/invoices/invoice_states.h"
#include "domains/invoices/invoice_store.h"
#include "domains/invoices/issue_facts.h"
#include "domains/quotes/quote_store.h"

namespace ardoxa::invoices {

namespace {

using nlohmann::json;

// A missing value becomes null, so the key stays in the answer. Only absence counts: a stored 0 or
// an empty text goes out unchanged.
template <typename T>
json nullable(const std::optional<T>& value) {
  return value ? json(*value) : json(nullptr);
}

// Null means that there is no link. A link whose invoice is not found, or is still a draft, keeps
// its id with a null number.
json link_to_invoice(Connection& db, const std::string& organization_id,
                     const std::optional<std::string>& id) {
  if (!id) return nullptr;
  const auto linked = find_invoice(db, organization_id, *id);
  return {{"id", *id}, {"number", linked ? nullable(linked->number) : json(nullptr)}};
}

// Follows the same rule as link_to_invoice: null without a quote, and a null number when the quote
// is not found or has none.
json link_to_quote(Connection& db, const Invoice& invoice) {
  if (!invoice.quote_id) return nullptr;
  const auto quote = quotes::find_quote(db, invoice.organization_id, *invoice.quote_id);
  return {{"id", *invoice.quote_id}, {"number", quote ? nullable(quote->number) : json(nullptr)}};
}

json client_record(Connection& db, const Invoice& invoice) {
  // The frozen copy keeps an issued invoice as it was, even if the client's record is edited
  // afterwards. A draft follows the current record and gives null when no client is set or found.
  if (!invoice.is_draft()) return frozen_client(invoice);
  if (!invoice.client_id) return nullptr;
  const auto client = clients::find(db, invoice.organization_id, *invoice.client_id);
  return client ? clients::client_json(*client) : json(nullptr);
}

// Looks at the catalogue as it is now, for issued invoices too, with one lookup per line that has
// an item. A free line, or one whose item is not found, counts as not stocked.
bool stocked(Connection& db, const Invoice& invoice, const InvoiceLine& line) {
  if (!line.catalog_item_id) return false;
  const auto item = catalogue::find_item(db, invoice.organization_id, *line.catalog_item_id);
  return item && item->fields.kind == "ARTICLE";
}

json lines_json(Connection& db, const Invoice& invoice, const InvoiceFigures& figures) {
  json lines = json::array();
  // Goes through the lines of the figures, not those of the invoice: a deposit draft stores no
  // lines of its own, so reading invoice.lines would show it empty.
  for (const InvoiceLine& line : figures.lines) {
    // A line without a total goes out as 0, whereas a missing rate or creditable quantity stays
    // null.
    lines.push_back({{"id", line.id},
                     {"catalogItemId", nullable(line.catalog_item_id)},
                     {"creditedLineId", nullable(line.credited_line_id)},
                     {"label", line.label},
                     {"unit", line.unit},
                     {"qtyMilli", line.qty_milli},
                     {"unitPriceCents", line.unit_price_cents},
                     {"vatCategory", line.vat_category},
                     {"nature", line.nature},
                     {"backToStock", line.back_to_stock},
                     {"vatBp", nullable(line.vat_bp)},
                     {"lineTotalCents", line.line_total_cents.value_or(0)},
                     {"creditableQtyMilli", nullable(line.creditable_qty_milli)},
                     {"stocked", stocked(db, invoice, line)}});
  }
  return lines;
}

json deposit_json(const std::optional<DepositSummary>& deposit) {
  if (!deposit) return nullptr;
  return {{"mode", deposit->mode},
          {"value", nullable(deposit->value)},
          {"quoteDepositBp", nullable(deposit->quote_deposit_bp)},
          {"quoteTotalTtcCents", deposit->quote_total_ttc_cents},
          {"alreadyRequestedCents", deposit->already_requested_cents},
          {"remainingCents", deposit->remaining_cents}};
}

// Without deductions this is an empty array, not null, so a reader can loop over it without a
// test.
json deductions_json(const std::vector<Deduction>& deductions) {
  json list = json::array();
  for (const Deduction& deduction : deductions) {
    list.push_back({{"invoiceId", deduction.invoice_id},
                    {"number", nullable(deduction.number)},
                    {"issuedOn", nullable(deduction.issued_on)},
                    {"totalHtCents", deduction.totals.total_ht_cents},
                    {"totalVatCents", deduction.totals.total_vat_cents},
                    {"totalTtcCents", deduction.totals.total_ttc_cents},
                    {"paid", deduction.paid}});
  }
  return list;
}

}  // namespace

// All three conditions are needed. An invoice with works totals but an empty list of deductions is
// an ordinary invoice, and a deposit or credit note is excluded by its kind.
bool is_balance(const Invoice& invoice, const InvoiceFigures& figures) {
  return invoice.kind == kInvoice && figures.works.has_value() && !figures.deductions.empty();
}

// Takes the name from the same source as client_record, so the list and the full record agree: the
// frozen client once issued, the current one for a draft.
std::optional<std::string> client_name(Connection& db, const Invoice& invoice) {
  if (!invoice.is_draft()) {
    const json client = frozen_client(invoice);
    // The shape is checked before reading, because at() throws on a missing key and get throws on
    // a value that is not text. Frozen data without a usable name gives no name instead of failing
    // the whole list.
    if (client.is_object() && client.contains("name") && client.at("name").is_string()) {
      return client.at("name").get<std::string>();
    }
    return std::nullopt;
  }
  if (!invoice.client_id) return std::nullopt;
  const auto client = clients::find(db, invoice.organization_id, *invoice.client_id);
  if (!client) return std::nullopt;
  return client->name;
}

std::vector<std::string> blockers_of(Connection& db, InvoiceReading& reading, const Invoice& invoice,
                                     const InvoiceFigures& figures) {
  // Returns before any facts are gathered, as an issued invoice has nothing left to block. The
  // figures must be those of this same invoice.
  if (!invoice.is_draft()) return {};
  return issue_blockers(issue_facts(db, reading, invoice, figures));
}

json invoice_json(Connection& db, InvoiceReading& reading, const Invoice& invoice) {
  const InvoiceFigures figures = figures_of(db, reading, invoice);
  std::vector<std::string> blockers;
  std::vector<std::string> reminders;
  if (invoice.is_draft()) {
    // The facts are gathered once and serve both lists. For an issued invoice the two lists stay
    // empty and go out as empty arrays.
    const IssueFacts facts = issue_facts(db, reading, invoice, figures);
    blockers = issue_blockers(facts);
    reminders = issue_reminders(facts);
  }
  // One settlement serves the state, the credited and paid amounts and the balance below, all
  // against the same total, so they cannot disagree within an answer.
  const Settlement settlement = settlement_of(db, invoice);
  // The JSON library reads a list of pairs as an object only if each pair starts with a text, so
  // every entry must keep the form of a key and one value.
  json record = {
      {"id", invoice.id},
      {"kind", invoice.kind},
      {"status", invoice.status},
      {"number", nullable(invoice.number)},
      {"state", nullable(payment_state(invoice, figures.totals.total_ttc_cents, settlement, reading.today))},
      {"client", client_record(db, invoice)},
      {"quote", link_to_quote(db, invoice)},
      {"creditedInvoice", link_to_invoice(db, invoice.organization_id, invoice.credited_invoice_id)},
      {"correctsInvoice", link_to_invoice(db, invoice.organization_id, invoice.corrects_invoice_id)},
      {"site", nullable(invoice.site)},
      {"operationDate", nullable(invoice.operation_date)},
      {"purchaseOrder", nullable(invoice.purchase_order)},
      {"paymentDays", invoice.payment_days},
      {"note", nullable(invoice.note)},
      {"lines", lines_json(db, invoice, figures)},
      {"deposit", invoice.is_draft() ? deposit_json(figures.deposit) : json(nullptr)},
      {"deductions", deductions_json(figures.deductions)},
      {"worksTotals", figures.works ? totals_json(*figures.works) : json(nullptr)},
      {"chargesVat", figures.charges_vat},
      {"vatKnown", figures.vat_known},
      {"byRate", by_rate_json(figures.totals.by_rate)},
      {"totalHtCents", figures.totals.total_ht_cents},
      {"totalVatCents", figures.totals.total_vat_cents},
      {"totalTtcCents", figures.totals.total_ttc_cents},
      {"issuedOn", nullable(invoice.issued_on)},
      {"dueOn", nullable(invoice.due_on)},
      {"operationNature", nullable(figures.operation_nature)},
      {"issueBlockers", blockers},
      {"reminders", reminders},
      {"creditedTtcCents", settlement.credited_ttc_cents},
      {"paidCents", settlement.paid_cents},
      {"balanceCents", balance_cents(figures.totals.total_ttc_cents, settlement)},
      {"payments", json::array()},
      {"creditNotes", json::array()},
      {"hasPdf", invoice.has_pdf},
      {"lastEmail", nullptr},
      {"einvoice", nullptr},
      {"paymentReminders", json::array()},
      {"remindersStopped", false},
      {"updatedAt", invoice.updated_at}};
  // Comes last because it works on the finished record. Payments, credit notes, the last email and
  // the reminders hold empty defaults until here, and a key that is not filled is answered with
  // its default.
  add_followup(db, invoice, record);
  return record;
}

// Computes the figures and the settlement afresh for each invoice, so the cost of a list grows
// with its length. Blockers and reminders are left out.
json summary_json(Connection& db, InvoiceReading& reading, const Invoice& invoice) {
  const InvoiceFigures figures = figures_of(db, reading, invoice);
  // Stays null in three cases: no credited invoice, one that is not found, or one without a
  // number.
  json credited_number = nullptr;
  if (invoice.credited_invoice_id) {
    const auto credited = find_invoice(db, invoice.organization_id, *invoice.credited_invoice_id);
    if (credited) credited_number = nullable(credited->number);
  }
  // The invoice stores the id of the credit note, but the answer gives its number.
  json cancelled_by = nullptr;
  if (invoice.cancelled_by) {
    const auto credit_note = find_invoice(db, invoice.organization_id, *invoice.cancelled_by);
    if (credit_note) cancelled_by = nullable(credit_note->number);
  }
  return {{"id", invoice.id},
          {"kind", invoice.kind},
          {"status", invoice.status},
          {"number", nullable(invoice.number)},
          {"state", nullable(payment_state(invoice, figures.totals.total_ttc_cents,
                                           settlement_of(db, invoice), reading.today))},
          {"clientName", nullable(client_name(db, invoice))},
          {"totalTtcCents", figures.totals.total_ttc_cents},
          {"issuedOn", nullable(invoice.issued_on)},
          {"dueOn", nullable(invoice.due_on)},
          {"paidOn", summary_paid_on(db, invoice)},
          {"creditedInvoiceNumber", credited_number},
          {"isBalance", is_balance(invoice, figures)},
          {"cancelledBy", cancelled_by},
          {"einvoice", nullptr},
          {"updatedAt", invoice.updated_at}};
}

}  // namespace ardoxa::invoices
