/*
 * Reads and writes the invoices and invoice_lines tables as whole Invoice values. The invoice
 * queries share select, which fixes the column order, and read_all, which maps the rows with
 * read_row and then attaches each invoice's lines with lines_of. insert_invoice, update_draft and
 * store_issued write the invoice row first and then hand the full set of lines to write_lines. No
 * function here opens a transaction, so a caller that wants the row and its lines to change
 * together has to hold one around the call.
 */
#include "domains/invoices/invoice_store.h"

#include "crypto/digest.h"

namespace ardoxa::invoices {

namespace {

// read_row reads these columns by index, 0 for id up to 22 for updated_at, so a column added or
// moved here must be moved there too. The PDF bytes are not loaded: index 19 is only 0 or 1, which
// keeps lists light.
constexpr const char* kColumns =
    "id, organization_id, kind, status, number, quote_id, client_id, credited_invoice_id, "
    "corrects_invoice_id, "
    "site, operation_date, purchase_order, payment_days, note, deposit_mode, deposit_value, issued_on, "
    "due_on, "
    "frozen, pdf IS NOT NULL, cancelled_by, created_at, updated_at";

// The text of `where` goes into the SQL as it stands, so it must be a fixed clause with a ? for
// each value. It may also carry ORDER BY and LIMIT.
std::string select(const char* where) {
  return std::string("SELECT ") + kColumns + " FROM invoices " + where;
}

// Lines come back by position, which write_lines takes from the vector index, so the order in
// which they were saved is kept.
std::vector<InvoiceLine> lines_of(Connection& db, const std::string& invoice_id) {
  Statement statement = db.prepare(
      "SELECT id, catalog_item_id, credited_line_id, label, unit, qty_milli, unit_price_cents, vat_category, "
      "nature, back_to_stock, vat_bp, line_total_cents, creditable_qty_milli "
      "FROM invoice_lines WHERE invoice_id = ? ORDER BY position");
  statement.bind_all(invoice_id);
  std::vector<InvoiceLine> lines;
  while (statement.step()) {
    InvoiceLine line;
    line.id = statement.text(0);
    line.catalog_item_id = statement.optional_text(1);
    line.credited_line_id = statement.optional_text(2);
    line.label = statement.text(3);
    line.unit = statement.text(4);
    line.qty_milli = statement.integer(5);
    line.unit_price_cents = statement.integer(6);
    line.vat_category = statement.text(7);
    line.nature = statement.text(8);
    line.back_to_stock = statement.integer(9) != 0;
    // NULL leaves these three fields empty instead of 0. The difference matters, since 0 is a
    // valid VAT rate in the schema while an empty one means that no rate is stored.
    if (!statement.is_null(10)) line.vat_bp = statement.integer(10);
    if (!statement.is_null(11)) line.line_total_cents = statement.integer(11);
    if (!statement.is_null(12)) line.creditable_qty_milli = statement.integer(12);
    lines.push_back(std::move(line));
  }
  return lines;
}

// Maps the row the statement stands on and does not step. The lines stay empty until read_all
// fills them.
Invoice read_row(Statement& row) {
  Invoice invoice;
  invoice.id = row.text(0);
  invoice.organization_id = row.text(1);
  invoice.kind = row.text(2);
  invoice.status = row.text(3);
  invoice.number = row.optional_text(4);
  invoice.quote_id = row.optional_text(5);
  invoice.client_id = row.optional_text(6);
  invoice.credited_invoice_id = row.optional_text(7);
  invoice.corrects_invoice_id = row.optional_text(8);
  invoice.site = row.optional_text(9);
  invoice.operation_date = row.optional_text(10);
  invoice.purchase_order = row.optional_text(11);
  invoice.payment_days = row.integer(12);
  invoice.note = row.optional_text(13);
  invoice.deposit_mode = row.optional_text(14);
  if (!row.is_null(15)) invoice.deposit_value = row.integer(15);
  invoice.issued_on = row.optional_text(16);
  invoice.due_on = row.optional_text(17);
  invoice.frozen = row.optional_text(18);
  invoice.has_pdf = row.integer(19) != 0;
  invoice.cancelled_by = row.optional_text(20);
  invoice.created_at = row.text(21);
  invoice.updated_at = row.text(22);
  return invoice;
}

// The statement must already be bound. It is stepped to its end before the first lines_of call,
// then each invoice costs one more query: a list of 50 invoices runs 51.
std::vector<Invoice> read_all(Connection& db, Statement& statement) {
  std::vector<Invoice> invoices;
  while (statement.step()) invoices.push_back(read_row(statement));
  for (Invoice& invoice : invoices) invoice.lines = lines_of(db, invoice.id);
  return invoices;
}

// Replaces the whole set, so an empty vector leaves the invoice without lines. Deleting first is
// what lets the same lines be saved again: their ids are unique in the table and (invoice_id,
// position) is its primary key.
void write_lines(Connection& db, const std::string& invoice_id, const std::vector<InvoiceLine>& lines) {
  db.prepare("DELETE FROM invoice_lines WHERE invoice_id = ?").bind_all(invoice_id).run();
  // The index becomes the position: three lines are stored at 0, 1 and 2.
  for (size_t i = 0; i < lines.size(); ++i) {
    const InvoiceLine& line = lines[i];
    db.prepare(
          "INSERT INTO invoice_lines (invoice_id, position, id, catalog_item_id, credited_line_id, label, "
          "unit, "
          "qty_milli, unit_price_cents, vat_category, nature, back_to_stock, vat_bp, line_total_cents, "
          "creditable_qty_milli) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .bind_all(invoice_id, static_cast<long long>(i), line.id, line.catalog_item_id, line.credited_line_id,
                  line.label, line.unit, line.qty_milli, line.unit_price_cents, line.vat_category,
                  line.nature, line.back_to_stock, line.vat_bp, line.line_total_cents,
                  line.creditable_qty_milli)
        .run();
  }
}

}  // namespace

std::optional<Invoice> find_invoice(Connection& db, const std::string& organization_id,
                                    const std::string& id) {
  Statement statement = db.prepare(select("WHERE id = ? AND organization_id = ?"));
  statement.bind_all(id, organization_id);
  std::vector<Invoice> found = read_all(db, statement);
  // An id that belongs to another organisation gives the same empty result as an unknown one. The
  // id is the primary key, so at most one row is found.
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

std::vector<Invoice> list_invoices(Connection& db, const std::string& organization_id) {
  // The id settles the order of invoices with the same updated_at, so the list does not shuffle
  // between two reads.
  Statement statement = db.prepare(select("WHERE organization_id = ? ORDER BY updated_at DESC, id"));
  statement.bind_all(organization_id);
  return read_all(db, statement);
}

std::vector<Invoice> invoices_of_quote(Connection& db, const std::string& organization_id,
                                       const std::string& quote_id) {
  Statement statement =
      db.prepare(select("WHERE organization_id = ? AND quote_id = ? ORDER BY created_at, id"));
  statement.bind_all(organization_id, quote_id);
  return read_all(db, statement);
}

std::vector<Invoice> invoices_of_client(Connection& db, const std::string& organization_id,
                                        const std::string& client_id, std::optional<int> limit) {
  Statement statement =
      db.prepare(select("WHERE organization_id = ? AND client_id = ? ORDER BY updated_at DESC, id LIMIT ?"));
  // No limit is sent as -1, which SQLite takes as unlimited, so one query serves both cases. A
  // limit of 0 gives an empty list.
  statement.bind_all(organization_id, client_id, static_cast<long long>(limit.value_or(-1)));
  return read_all(db, statement);
}

long long count_invoices_of_client(Connection& db, const std::string& organization_id,
                                   const std::string& client_id) {
  Statement statement =
      db.prepare("SELECT COUNT(*) FROM invoices WHERE organization_id = ? AND client_id = ?");
  statement.bind_all(organization_id, client_id);
  // COUNT(*) gives one row even when nothing matches, so a client without invoices yields 0.
  statement.step();
  const long long count = statement.integer(0);
  // Runs the statement to its end. The count is copied before this, while its row is still the
  // current one.
  while (statement.step()) {
  }
  return count;
}

std::vector<Invoice> issued_invoices(Connection& db, const std::string& organization_id) {
  Statement statement =
      db.prepare(select("WHERE organization_id = ? AND status = 'EMISE' ORDER BY issued_on, id"));
  statement.bind_all(organization_id);
  return read_all(db, statement);
}

// The row goes in before the lines because they reference it. The pdf columns are not written, so
// they start as NULL whatever has_pdf says; store_pdf fills them later.
void insert_invoice(Connection& db, const Invoice& invoice) {
  db.prepare(
        "INSERT INTO invoices (id, organization_id, kind, status, number, quote_id, client_id, "
        "credited_invoice_id, "
        "corrects_invoice_id, site, operation_date, purchase_order, payment_days, note, deposit_mode, "
        "deposit_value, issued_on, due_on, frozen, cancelled_by, created_at, updated_at) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .bind_all(invoice.id, invoice.organization_id, invoice.kind, invoice.status, invoice.number,
                invoice.quote_id, invoice.client_id, invoice.credited_invoice_id, invoice.corrects_invoice_id,
                invoice.site, invoice.operation_date, invoice.purchase_order, invoice.payment_days,
                invoice.note, invoice.deposit_mode, invoice.deposit_value, invoice.issued_on, invoice.due_on,
                invoice.frozen, invoice.cancelled_by, invoice.created_at, invoice.updated_at)
      .run();
  write_lines(db, invoice.id, invoice.lines);
}

// The kind, number, quote and links to other invoices are not in the UPDATE, so changing them in
// the value passed has no effect on the stored row.
void update_draft(Connection& db, const Invoice& invoice) {
  db.prepare(
        "UPDATE invoices SET client_id = ?, site = ?, operation_date = ?, purchase_order = ?, payment_days = "
        "?, "
        "note = ?, deposit_mode = ?, deposit_value = ?, updated_at = ? WHERE id = ? AND status = 'BROUILLON'")
      .bind_all(invoice.client_id, invoice.site, invoice.operation_date, invoice.purchase_order,
                invoice.payment_days, invoice.note, invoice.deposit_mode, invoice.deposit_value,
                invoice.updated_at, invoice.id)
      .run();
  write_lines(db, invoice.id, invoice.lines);
}

// Matches by id alone, whatever the status, and moves the invoice to its new place in the lists
// sorted by updated_at.
void touch(Connection& db, const std::string& id, const std::string& updated_at) {
  db.prepare("UPDATE invoices SET updated_at = ? WHERE id = ?").bind_all(updated_at, id).run();
}

void delete_draft(Connection& db, const std::string& id) {
  // The lines reference the invoice, so they have to go before its row.
  db.prepare("DELETE FROM invoice_lines WHERE invoice_id = ?").bind_all(id).run();
  db.prepare("DELETE FROM invoices WHERE id = ? AND status = 'BROUILLON'").bind_all(id).run();
}

void store_issued(Connection& db, const Invoice& invoice) {
  // The status and the number change in one statement because the schema checks that a number is
  // NULL exactly when the status is BROUILLON; setting one before the other would be rejected.
  db.prepare(
        "UPDATE invoices SET status = ?, number = ?, issued_on = ?, due_on = ?, frozen = ?, updated_at = ? "
        "WHERE id = ? AND status = 'BROUILLON'")
      .bind_all(invoice.status, invoice.number, invoice.issued_on, invoice.due_on, invoice.frozen,
                invoice.updated_at, invoice.id)
      .run();
  // The lines are written again because the rate and total kept at issuing are columns of the
  // lines, not of the invoice.
  write_lines(db, invoice.id, invoice.lines);
}

// Must come after store_issued: a draft does not match the status test and nothing is stored. The
// hash is taken from the same bytes and written with them, so a second call replaces both.
void store_pdf(Connection& db, const std::string& id, const std::string& pdf) {
  auto statement =
      db.prepare("UPDATE invoices SET pdf = ?, pdf_sha256 = ? WHERE id = ? AND status = 'EMISE'");
  statement.bind_blob(1, pdf).bind(2, sha256_hex(pdf)).bind(3, id);
  statement.run();
}

std::optional<std::string> pdf_of(Connection& db, const std::string& organization_id, const std::string& id) {
  auto statement = db.prepare(
      "SELECT pdf FROM invoices WHERE organization_id = ? AND id = ? AND status = 'EMISE' AND pdf IS NOT "
      "NULL");
  statement.bind_all(organization_id, id);
  // Empty for an unknown id, another organisation's invoice, a draft, or an issued invoice whose
  // PDF is not stored yet; the caller cannot tell these apart.
  if (!statement.step()) return std::nullopt;
  return statement.blob(0);
}

}  // namespace ardoxa::invoices
