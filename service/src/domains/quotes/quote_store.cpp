/*
 * Maps quotes between the Quote struct and three tables: the quote row, its ordered lines and its
 * PDF. Lookups share one column list and one row reader, then load the lines with a second query.
 * Writes that carry content replace the whole set of lines, while the small setters touch only
 * their own columns. No function opens a transaction, so a caller needing several statements to
 * succeed or fail together must hold one.
 */
#include "domains/quotes/quote_store.h"

namespace ardoxa::quotes {

namespace {

// read_row reads these by position, so the order here and the indexes there must change together.
// The last one is computed: it tells whether a PDF is stored without loading its bytes.
constexpr const char* kColumns =
    "id, organization_id, local_draft_id, number, status, client_id, site, note, validity_days, deposit_bp, "
    "signed_at, valid_until, discarded_at, edited_at, created_at, updated_at, charges_vat, "
    "replaced_by_quote_id, "
    "corrects_quote_id, last_email_to, last_email_at, "
    "EXISTS (SELECT 1 FROM quote_pdfs WHERE quote_pdfs.quote_id = quotes.id)";

std::string select(const char* where) { return std::string("SELECT ") + kColumns + " FROM quotes " + where; }

// The order comes from position, which write_lines sets from the vector index, so lines come back
// as they were written.
std::vector<QuoteLine> lines_of(Connection& db, const std::string& quote_id) {
  Statement statement = db.prepare(
      "SELECT catalog_item_id, label, unit, qty_milli, unit_price_cents, vat_category, vat_bp "
      "FROM quote_lines WHERE quote_id = ? ORDER BY position");
  statement.bind_all(quote_id);
  std::vector<QuoteLine> lines;
  while (statement.step()) {
    QuoteLine line;
    line.catalog_item_id = statement.optional_text(0);
    line.label = statement.text(1);
    line.unit = statement.text(2);
    line.qty_milli = statement.integer(3);
    line.unit_price_cents = statement.integer(4);
    line.vat_category = statement.text(5);
    // NULL means the line's rate is not frozen, which is distinct from a frozen rate of 0.
    if (!statement.is_null(6)) line.frozen_vat_bp = statement.integer(6);
    lines.push_back(std::move(line));
  }
  return lines;
}

// Fills everything but the lines, which read_one and read_all add afterwards.
Quote read_row(Statement& row) {
  Quote quote;
  quote.id = row.text(0);
  quote.organization_id = row.text(1);
  quote.local_draft_id = row.optional_text(2);
  quote.number = row.optional_text(3);
  quote.status = row.text(4);
  quote.input.client_id = row.optional_text(5);
  quote.input.site = row.optional_text(6);
  quote.input.note = row.optional_text(7);
  quote.input.validity_days = row.integer(8);
  if (!row.is_null(9)) quote.input.deposit_bp = row.integer(9);
  quote.signed_at = row.optional_text(10);
  quote.valid_until = row.optional_text(11);
  quote.discarded_at = row.optional_text(12);
  quote.edited_at = row.text(13);
  quote.created_at = row.text(14);
  quote.updated_at = row.text(15);
  // Stays unset while the column is NULL, so an undecided VAT choice is not mistaken for "no VAT".
  if (!row.is_null(16)) quote.frozen_charges_vat = row.integer(16) != 0;
  quote.replaced_by_quote_id = row.optional_text(17);
  quote.corrects_quote_id = row.optional_text(18);
  // Address and time count only as a pair; with either one NULL, there is no last email.
  if (!row.is_null(19) && !row.is_null(20)) quote.last_email = SentEmail{row.text(19), row.text(20)};
  quote.has_pdf = row.integer(21) != 0;
  return quote;
}

// Finishes the quote query before starting on the lines, then runs one lines query per quote: a
// list of 20 quotes takes 21 queries.
std::vector<Quote> read_all(Connection& db, Statement& statement) {
  std::vector<Quote> quotes;
  while (statement.step()) quotes.push_back(read_row(statement));
  for (Quote& quote : quotes) quote.input.lines = lines_of(db, quote.id);
  return quotes;
}

// Takes the first row and steps past the rest, so the quote query is finished before the lines
// query starts.
std::optional<Quote> read_one(Connection& db, Statement& statement) {
  if (!statement.step()) return std::nullopt;
  Quote quote = read_row(statement);
  while (statement.step()) {
  }
  quote.input.lines = lines_of(db, quote.id);
  return quote;
}

// Deletes then inserts, so lines removed from the input disappear and positions restart at 0
// without gaps. A failure between the two would lose lines unless the caller's transaction undoes
// it. An empty vector leaves the quote with no lines.
void write_lines(Connection& db, const std::string& quote_id, const std::vector<QuoteLine>& lines) {
  db.prepare("DELETE FROM quote_lines WHERE quote_id = ?").bind_all(quote_id).run();
  for (size_t i = 0; i < lines.size(); ++i) {
    const QuoteLine& line = lines[i];
    db.prepare(
          "INSERT INTO quote_lines (quote_id, position, catalog_item_id, label, unit, qty_milli, "
          "unit_price_cents, vat_category, vat_bp) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .bind_all(quote_id, static_cast<long long>(i), line.catalog_item_id, line.label, line.unit,
                  line.qty_milli, line.unit_price_cents, line.vat_category, line.frozen_vat_bp)
        .run();
  }
}

}  // namespace

// Filtering on the organisation as well as the id makes a foreign quote look the same as an
// unknown one.
std::optional<Quote> find_quote(Connection& db, const std::string& organization_id, const std::string& id) {
  Statement statement = db.prepare(select("WHERE id = ? AND organization_id = ?"));
  statement.bind_all(id, organization_id);
  return read_one(db, statement);
}

std::optional<Quote> find_by_local_draft(Connection& db, const std::string& organization_id,
                                         const std::string& local_draft_id) {
  Statement statement = db.prepare(select("WHERE organization_id = ? AND local_draft_id = ?"));
  statement.bind_all(organization_id, local_draft_id);
  return read_one(db, statement);
}

std::vector<Quote> list_quotes(Connection& db, const std::string& organization_id) {
  // The id breaks ties between quotes updated at the same instant, which keeps the order stable
  // from one call to the next.
  Statement statement =
      db.prepare(select("WHERE organization_id = ? AND discarded_at IS NULL ORDER BY updated_at DESC, id"));
  statement.bind_all(organization_id);
  return read_all(db, statement);
}

std::vector<Quote> quotes_of_client(Connection& db, const std::string& organization_id,
                                    const std::string& client_id, std::optional<int> limit) {
  Statement statement =
      db.prepare(select("WHERE organization_id = ? AND client_id = ? AND discarded_at IS NULL "
                        "ORDER BY updated_at DESC, id LIMIT ?"));
  // A negative LIMIT means no limit in SQLite, so -1 stands for "all" and the SQL stays the same.
  // A limit of 0 returns nothing.
  statement.bind_all(organization_id, client_id, static_cast<long long>(limit.value_or(-1)));
  return read_all(db, statement);
}

// Uses the same filter as quotes_of_client, so it gives the full count behind a limited list.
// COUNT yields a row even when nothing matches, hence the unchecked first step.
long long count_quotes_of_client(Connection& db, const std::string& organization_id,
                                 const std::string& client_id) {
  Statement statement = db.prepare(
      "SELECT COUNT(*) FROM quotes WHERE organization_id = ? AND client_id = ? AND discarded_at IS NULL");
  statement.bind_all(organization_id, client_id);
  statement.step();
  const long long count = statement.integer(0);
  while (statement.step()) {
  }
  return count;
}

// The VAT choice, the replacement link and the last email are not written here; record_signing,
// set_replaced_by and set_last_email fill them later. The row goes in before its lines, which
// refer to its id.
void insert_quote(Connection& db, const Quote& quote) {
  db.prepare(
        "INSERT INTO quotes (id, organization_id, local_draft_id, number, status, client_id, site, note, "
        "validity_days, deposit_bp, signed_at, valid_until, discarded_at, edited_at, created_at, updated_at, "
        "corrects_quote_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .bind_all(quote.id, quote.organization_id, quote.local_draft_id, quote.number, quote.status,
                quote.input.client_id, quote.input.site, quote.input.note, quote.input.validity_days,
                quote.input.deposit_bp, quote.signed_at, quote.valid_until, quote.discarded_at,
                quote.edited_at, quote.created_at, quote.updated_at, quote.corrects_quote_id)
      .run();
  write_lines(db, quote.id, quote.input.lines);
}

// Finds the row by id alone and does not test its status, so the caller must already have looked
// the quote up within its organisation and checked that it may be edited.
void update_content(Connection& db, const std::string& id, const QuoteInput& input,
                    const std::string& edited_at, const std::string& updated_at) {
  db.prepare(
        "UPDATE quotes SET client_id = ?, site = ?, note = ?, validity_days = ?, deposit_bp = ?, edited_at = "
        "?, "
        "updated_at = ? WHERE id = ?")
      .bind_all(input.client_id, input.site, input.note, input.validity_days, input.deposit_bp, edited_at,
                updated_at, id)
      .run();
  write_lines(db, id, input.lines);
}

// The same instant goes into both columns. The lines stay, and the quote drops out of lists and
// counts, while find_quote and find_by_local_draft still return it.
void mark_discarded(Connection& db, const std::string& id, const std::string& at) {
  db.prepare("UPDATE quotes SET discarded_at = ?, updated_at = ? WHERE id = ?").bind_all(at, at, id).run();
}

// Expects a quote already frozen by sign_quote. The status condition lets the row change only
// while it is a draft. An unset VAT choice is stored as 0, so it reads back as false and no longer
// as unset.
void record_signing(Connection& db, const Quote& quote, const std::string& pdf,
                    const std::string& pdf_sha256) {
  db.prepare(
        "UPDATE quotes SET status = ?, number = ?, signed_at = ?, valid_until = ?, charges_vat = ?, "
        "updated_at = ? "
        "WHERE id = ? AND status = 'BROUILLON'")
      .bind_all(quote.status, quote.number, quote.signed_at, quote.valid_until,
                static_cast<long long>(quote.frozen_charges_vat.value_or(false) ? 1 : 0), quote.updated_at,
                quote.id)
      .run();
  // Rewrites the lines because signing has given each one its frozen rate.
  write_lines(db, quote.id, quote.input.lines);
  // The bytes are bound as a blob because a PDF is binary and may contain zero bytes.
  db.prepare("INSERT INTO quote_pdfs (quote_id, bytes, sha256) VALUES (?, ?, ?)")
      .bind(1, quote.id)
      .bind_blob(2, pdf)
      .bind(3, pdf_sha256)
      .run();
}

void set_status(Connection& db, const std::string& id, const std::string& status,
                const std::string& updated_at) {
  db.prepare("UPDATE quotes SET status = ?, updated_at = ? WHERE id = ?")
      .bind_all(status, updated_at, id)
      .run();
}

// Leaves updated_at alone, as set_last_email does, so neither one changes the quote's version or
// its place in lists.
void set_replaced_by(Connection& db, const std::string& id, const std::string& replacement_id) {
  db.prepare("UPDATE quotes SET replaced_by_quote_id = ? WHERE id = ?").bind_all(replacement_id, id).run();
}

void set_last_email(Connection& db, const std::string& id, const SentEmail& email) {
  db.prepare("UPDATE quotes SET last_email_to = ?, last_email_at = ? WHERE id = ?")
      .bind_all(email.to, email.at, id)
      .run();
}

// Empty when no PDF is stored, as for a draft. It takes no organisation, so the caller must have
// found the quote through a scoped lookup first.
std::optional<StoredPdf> quote_pdf(Connection& db, const std::string& quote_id) {
  Statement statement = db.prepare("SELECT bytes, sha256 FROM quote_pdfs WHERE quote_id = ?");
  statement.bind_all(quote_id);
  if (!statement.step()) return std::nullopt;
  // Both values are taken while the row is current, before the loop steps past it.
  StoredPdf pdf{statement.blob(0), statement.text(1)};
  while (statement.step()) {
  }
  return pdf;
}

}  // namespace ardoxa::quotes
