/*
 * Turns a request into an issued credit note, and can then redraft the invoice it credits.
 * credit_note and correct_invoice load the invoice through issued_to_credit and pass it to
 * issue_credit_note, which weighs the request against the quantities still creditable on the lines
 * and the frozen totals less earlier credit notes. The quantities it writes back are the starting
 * point of the next credit note. No transaction is opened here, so the caller must hold one around
 * the whole call and roll it back on a throw: the stock refusal comes after the number is taken.
 */
#include "domains/invoices/credit_notes.h"

#include <map>
#include <set>

#include "ardoxa/rules/amounts/document_totals.h"
#include "ardoxa/rules/amounts/line_total.h"
#include "ardoxa/rules/validation/simple_fields.h"
#include "ardoxa/rules/validation/text_fields.h"
#include "ardoxa/rules/validation/unicode_text.h"
#include "clock/iso_time.h"
#include "crypto/random.h"
#include "domains/catalogue/catalogue_store.h"
#include "domains/catalogue/stock_entry.h"
#include "domains/invoices/invoice_document.h"
#include "domains/invoices/invoice_index.h"
#include "domains/invoices/invoice_numbering.h"
#include "domains/invoices/invoice_payments.h"
#include "domains/invoices/invoice_reading.h"
#include "domains/invoices/invoice_store.h"
#include "domains/invoices/invoice_view.h"
#include "http/api_error.h"

namespace ardoxa::invoices {

namespace {

using nlohmann::json;
namespace amounts = rules::amounts;

constexpr size_t kMostLines = 200;
// Quantities are in thousandths, so 1000 is one unit and this bound is a million units.
constexpr long long kMaxQtyMilli = 1'000'000'000;
constexpr int kMostReasonCharacters = 300;
constexpr const char* kCustomerReturn = "RETOUR_CLIENT";

// Reads one element of `lines`. The fields are read as optional so that an absent one falls into
// the same test as a bad value: no `qtyMilli` and a `qtyMilli` of 0 both give QUANTITE_INVALIDE.
// Whether the line belongs to the invoice is checked later, in issue_credit_note, since no invoice
// is known here.
CreditLineRequest line_request(const json& given) {
  if (!given.is_object()) throw refused("LIGNES_INVALIDES");
  JsonBody line(given);
  CreditLineRequest request;
  const auto id = line.optional_text("lineId");
  if (!id || !rules::IsUuid(*id)) throw refused("LIGNES_INVALIDES");
  request.line_id = *id;
  const auto qty = line.optional_integer("qtyMilli");
  if (!qty || *qty < 1 || *qty > kMaxQtyMilli) throw refused("QUANTITE_INVALIDE");
  request.qty_milli = *qty;
  request.back_to_stock = line.optional_boolean("backToStock").value_or(false);
  line.finish();
  return request;
}

std::vector<Invoice> credit_notes_of(Connection& db, const Invoice& invoice) {
  std::vector<Invoice> found;
  Statement statement = db.prepare(
      "SELECT id FROM invoices WHERE credited_invoice_id = ? AND organization_id = ? AND kind = 'AVOIR' "
      "ORDER BY issued_on, number");
  statement.bind_all(invoice.id, invoice.organization_id);
  std::vector<std::string> ids;
  while (statement.step()) ids.push_back(statement.text(0));
  // The ids are read to the end first, so that find_invoice does not run its own queries while the
  // SELECT is still being stepped.
  for (const std::string& id : ids) {
    if (auto credit = find_invoice(db, invoice.organization_id, id)) found.push_back(std::move(*credit));
  }
  return found;
}

// What remains to credit of the invoice: its frozen totals less those of its credit notes, rate by rate.
Totals remaining_totals(const Totals& invoice_totals, const std::vector<Invoice>& credit_notes) {
  // Works on a copy, so the invoice's own frozen totals stay as issued. The rows per rate and the
  // three overall totals are reduced separately, both from the frozen figures of each credit note
  // and never from recomputed lines.
  Totals remaining = invoice_totals;
  for (const Invoice& credit : credit_notes) {
    const Totals taken = frozen_figures(credit).totals;
    for (const VatRow& row : taken.by_rate) {
      for (VatRow& left : remaining.by_rate) {
        if (left.vat_bp == row.vat_bp) {
          left.base_cents -= row.base_cents;
          left.vat_cents -= row.vat_cents;
        }
      }
    }
    remaining.total_ht_cents -= taken.total_ht_cents;
    remaining.total_vat_cents -= taken.total_vat_cents;
    remaining.total_ttc_cents -= taken.total_ttc_cents;
  }
  // A rate is dropped only when both amounts are used up: a row with a base of 0 and one cent of
  // VAT left by rounding stays, so that the last credit note can still take that cent.
  std::erase_if(remaining.by_rate,
                [](const VatRow& row) { return row.base_cents == 0 && row.vat_cents == 0; });
  return remaining;
}

// The totals of the lines taken, VAT per rate; never more, rate by rate, than remains.
Totals taken_totals(const std::vector<InvoiceLine>& lines, bool computes_vat, const Totals& remaining) {
  std::vector<amounts::TotalsLine> totals_lines;
  for (const InvoiceLine& line : lines) {
    totals_lines.push_back({line.qty_milli, line.unit_price_cents, line.vat_bp.value_or(0)});
  }
  const amounts::DocumentTotals computed = amounts::document_totals(totals_lines, computes_vat);
  Totals taken;
  // Without VAT there are no rows per rate: the total before tax is also the total to pay, held to
  // what remains, and by_rate stays empty.
  if (!computes_vat) {
    taken.total_ht_cents = std::min<long long>(computed.total_ht_cents, remaining.total_ttc_cents);
    taken.total_ttc_cents = taken.total_ht_cents;
    return taken;
  }
  for (const VatRow& row : computed.by_rate) {
    VatRow kept = row;
    for (const VatRow& left : remaining.by_rate) {
      if (left.vat_bp == row.vat_bp) {
        kept.base_cents = std::min<long long>(kept.base_cents, left.base_cents);
        kept.vat_cents = std::min<long long>(kept.vat_cents, left.vat_cents);
      }
    }
    if (kept.base_cents <= 0 && kept.vat_cents <= 0) continue;
    taken.by_rate.push_back(kept);
    taken.total_ht_cents += kept.base_cents;
    taken.total_vat_cents += kept.vat_cents;
  }
  // Summed from the rows kept, not copied from the computed totals, so that the total always
  // agrees with the rows after they have been reduced.
  taken.total_ttc_cents = taken.total_ht_cents + taken.total_vat_cents;
  return taken;
}

// False for a free line, for an item that is no longer found and for a catalogue item of another
// kind. A stock return named line by line is then refused, while a TOUT request just leaves such
// lines out of the return.
bool is_article(Connection& db, const std::string& organization_id, const InvoiceLine& line) {
  if (!line.catalog_item_id) return false;
  const auto item = catalogue::find_item(db, organization_id, *line.catalog_item_id);
  return item && item->fields.kind == "ARTICLE";
}

// A deposit deducted on an issued balance invoice that credit notes have not cancelled.
void refuse_deducted_deposit(Connection& db, const Invoice& deposit) {
  if (!deposit.is_deposit() || !deposit.quote_id) return;
  for (const Invoice& other : invoices_of_quote(db, deposit.organization_id, *deposit.quote_id)) {
    // Drafts and cancelled invoices do not block the deposit; an invoice only partly credited
    // still does, because its deduction still stands.
    if (other.kind != kInvoice || other.is_draft() || other.cancelled()) continue;
    for (const Deduction& deduction : frozen_figures(other).deductions) {
      if (deduction.invoice_id == deposit.id) throw conflict("ACOMPTE_DEJA_DEDUIT");
    }
  }
}

// The articles that come back, before anything moves: a stock beyond its bounds refuses the credit note.
void return_to_stock(Connection& db, const Invoice& credit, TimePoint now) {
  // Quantities are added up per article, because two lines may name the same one: returns of 2000
  // and 3000 must be tested against the bound as 5000. The vector keeps the order of the lines,
  // which the map, sorted by id, would lose.
  std::vector<std::string> order;
  std::map<std::string, long long> quantities;
  for (const InvoiceLine& line : credit.lines) {
    if (!line.back_to_stock || !line.catalog_item_id) continue;
    auto [at, added] = quantities.try_emplace(*line.catalog_item_id, 0);
    if (added) order.push_back(*line.catalog_item_id);
    at->second += line.qty_milli;
  }
  std::vector<std::pair<catalogue::Item, long long>> returns;
  for (const std::string& item_id : order) {
    const auto item = catalogue::find_item(db, credit.organization_id, item_id);
    // An article no longer found in the catalogue is skipped: the credit note is still issued,
    // without a stock movement for it.
    if (!item) continue;
    const long long quantity = quantities.at(item_id);
    if (item->physical_milli + quantity > catalogue::kMaxStockMilli) throw conflict("STOCK_HORS_BORNES");
    returns.emplace_back(*item, quantity);
  }
  // Uses the credit note's number, so the number must have been taken before this function is
  // called.
  const std::string note = "Avoir " + credit.number.value_or("");
  for (const auto& [item, quantity] : returns) {
    catalogue::record_movement(db, item, {kCustomerReturn, quantity, 0, note, std::nullopt}, now);
  }
}

// Filters on the line id alone: pass only ids taken from an invoice already loaded for its
// organisation.
void set_creditable(Connection& db, const std::string& line_id, long long qty_milli) {
  db.prepare("UPDATE invoice_lines SET creditable_qty_milli = ? WHERE id = ?")
      .bind_all(qty_milli, line_id)
      .run();
}

// The credit note made; its record stored with its number.
Invoice issue_credit_note(Connection& db, const Invoice& invoice, const CreditNoteRequest& request,
                          TimePoint now) {
  if (invoice.is_deposit() && request.mode == kCreditLines) throw conflict("AVOIR_TOTAL_SEULEMENT");

  // The map holds pointers into invoice.lines, which stays unchanged for the whole call.
  std::map<std::string, const InvoiceLine*> by_id;
  for (const InvoiceLine& line : invoice.lines) by_id[line.id] = &line;
  // The lines asked for are checked before what remains on the invoice, so an unknown line gives
  // LIGNE_INVALIDE even when nothing is left to credit.
  for (const CreditLineRequest& asked : request.lines) {
    const auto found = by_id.find(asked.line_id);
    if (found == by_id.end()) throw refused("LIGNE_INVALIDE");
    if (asked.back_to_stock && !is_article(db, invoice.organization_id, *found->second))
      throw refused("RETOUR_IMPOSSIBLE");
  }

  const InvoiceFigures figures = frozen_figures(invoice);
  const std::vector<Invoice> earlier = credit_notes_of(db, invoice);
  const Totals remaining = remaining_totals(figures.totals, earlier);
  bool creditable_left = false;
  // A line without a creditable quantity counts as having none left.
  for (const InvoiceLine& line : invoice.lines) creditable_left |= line.creditable_qty_milli.value_or(0) > 0;
  if (!creditable_left || remaining.total_ttc_cents <= 0 || invoice.cancelled())
    throw conflict("RIEN_A_CREDITER");

  // The lines taken back and what stays creditable on each.
  Invoice credit;
  // Starts with every line of the invoice, not just those asked for, so that an untouched line
  // still counts when deciding whether everything was taken.
  std::map<std::string, long long> left_after;
  for (const InvoiceLine& line : invoice.lines) left_after[line.id] = line.creditable_qty_milli.value_or(0);
  // Copies the invoice line, which keeps its label, price and VAT rate as invoiced, then gives it
  // its own id and a link to the line it takes back. The copy has no creditable quantity, since a
  // credit note cannot itself be credited.
  auto take = [&](const InvoiceLine& line, long long qty, bool back_to_stock) {
    InvoiceLine taken = line;
    taken.id = new_uuid();
    taken.credited_line_id = line.id;
    taken.qty_milli = qty;
    taken.back_to_stock = back_to_stock;
    taken.line_total_cents = amounts::line_total_cents(qty, line.unit_price_cents);
    taken.creditable_qty_milli = std::nullopt;
    credit.lines.push_back(std::move(taken));
    left_after[line.id] -= qty;
  };
  if (request.mode == kCreditAll) {
    for (const InvoiceLine& line : invoice.lines) {
      const long long left = line.creditable_qty_milli.value_or(0);
      if (left <= 0) continue;
      take(line, left, request.back_to_stock && is_article(db, invoice.organization_id, line));
    }
  } else {
    for (const CreditLineRequest& asked : request.lines) {
      const InvoiceLine& line = *by_id.at(asked.line_id);
      // Each request is compared with the quantity the line had at the start, not with left_after,
      // so a request may name a line only once; read_credit_note_request refuses repeats.
      if (asked.qty_milli > line.creditable_qty_milli.value_or(0)) throw conflict("QUANTITE_TROP_GRANDE");
      take(line, asked.qty_milli, asked.back_to_stock);
    }
  }
  bool everything_taken = true;
  for (const auto& [id, left] : left_after) everything_taken &= left == 0;

  const bool computes_vat = figures.charges_vat && figures.vat_known;
  // Taking the last quantities takes the exact remainder, which absorbs rounding. With VAT at 20 %
  // rounded to the nearest cent, 3 units at 33 cents are invoiced 99 plus 20; two credit notes of
  // one unit take 33 plus 7 each, and the last one takes 33 plus 6 instead of a recomputed 7.
  Totals totals = everything_taken ? remaining : taken_totals(credit.lines, computes_vat, remaining);
  if (totals.total_ttc_cents <= 0) throw conflict("RIEN_A_CREDITER");
  // What a balance invoice has left once its deductions are counted may run
  // out before its quantities do: then nothing remains to credit.
  const bool closes = everything_taken || totals.total_ttc_cents == remaining.total_ttc_cents;
  // Checked before take_number, so this refusal uses no number.
  if (invoice.is_deposit()) refuse_deducted_deposit(db, invoice);

  InvoiceReading reading(db, invoice.organization_id, now);
  credit.id = new_uuid();
  credit.organization_id = invoice.organization_id;
  credit.kind = kCreditNote;
  credit.status = kIssued;
  credit.client_id = invoice.client_id;
  credit.credited_invoice_id = invoice.id;
  credit.site = invoice.site;
  credit.operation_date = invoice.operation_date;
  credit.payment_days = 0;
  credit.note = request.reason;  // printed as the reason
  credit.issued_on = reading.today;
  credit.created_at = iso_utc(now);
  credit.updated_at = credit.created_at;
  // Starts from the invoice's frozen figures, so the rates and VAT settings are those of the
  // invoice and not today's. Deductions are cleared because the totals set here already allow for
  // them.
  InvoiceFigures credit_figures = figures;
  credit_figures.lines = credit.lines;
  credit_figures.totals = totals;
  credit_figures.works = std::nullopt;
  credit_figures.deductions.clear();
  credit.frozen = frozen_json(credit_figures, frozen_client(invoice)).dump();
  // The series runs per year, read from the first four characters of the organisation's date:
  // "2025-03-07" gives 2025.
  credit.number =
      take_number(db, invoice.organization_id, kCreditNoteSeries, std::stoi(reading.today.substr(0, 4)));
  return_to_stock(db, credit, now);
  insert_invoice(db, credit);

  // When the invoice closes, every line goes to 0, including those with a quantity left, so that a
  // later request finds nothing to credit.
  for (const auto& [id, left] : left_after) set_creditable(db, id, closes ? 0 : left);
  if (closes) {
    db.prepare("UPDATE invoices SET cancelled_by = ? WHERE id = ? AND cancelled_by IS NULL")
        .bind_all(credit.id, invoice.id)
        .run();
  }
  index_invoice(db, reading, credit);
  mark_followed_up(db, invoice.organization_id, invoice.id, now);
  // Its PDF, kept in the same transaction as its number.
  const auto stored = find_invoice(db, invoice.organization_id, credit.id);
  store_pdf(db, credit.id,
            invoice_pdf(invoice_json(db, reading, *stored), {reading.identity, reading.settings}));
  return credit;
}

// A cancelled invoice passes here and is refused later with RIEN_A_CREDITER. An invoice of another
// organisation is reported as not found.
Invoice issued_to_credit(Connection& db, const std::string& organization_id, const std::string& invoice_id) {
  auto invoice = find_invoice(db, organization_id, invoice_id);
  if (!invoice) throw not_found();
  if (invoice->is_draft() || invoice->kind == kCreditNote) throw conflict("PAS_UNE_FACTURE_EMISE");
  return std::move(*invoice);
}

}  // namespace

CreditNoteRequest read_credit_note_request(JsonBody& body) {
  CreditNoteRequest request;
  const auto mode = body.optional_text("mode");
  if (!mode || (*mode != kCreditAll && *mode != kCreditLines)) throw refused("MODE_INVALIDE");
  request.mode = *mode;
  if (request.mode == kCreditAll) {
    request.back_to_stock = body.optional_boolean("backToStock").value_or(false);
  } else {
    const auto lines = body.optional_array("lines");
    if (!lines || lines->empty() || lines->size() > kMostLines) throw refused("LIGNES_INVALIDES");
    std::set<std::string> seen;
    for (const json& given : *lines) {
      CreditLineRequest line = line_request(given);
      // The set keeps its own copy of the id, so the line can be moved into the request
      // afterwards.
      if (!seen.insert(line.line_id).second) throw refused("LIGNES_INVALIDES");
      request.lines.push_back(std::move(line));
    }
  }
  const auto reason = body.optional_text("reason");
  body.finish();
  if (reason) {
    if (!rules::CheckText(rules::OptionalText(kMostReasonCharacters), *reason).ok())
      throw refused("MOTIF_INVALIDE");
    const auto trimmed = rules::TrimWhiteSpaceUtf8(*reason);
    if (!trimmed) throw refused("MOTIF_INVALIDE");
    // A reason made only of white space leaves request.reason unset, the same as no reason at all.
    if (!trimmed->empty()) request.reason = *trimmed;
  }
  return request;
}

std::string credit_note(Connection& db, const std::string& organization_id, const std::string& invoice_id,
                        const CreditNoteRequest& request, TimePoint now) {
  const Invoice invoice = issued_to_credit(db, organization_id, invoice_id);
  return issue_credit_note(db, invoice, request, now).id;
}

std::string correct_invoice(Connection& db, const std::string& organization_id, const std::string& invoice_id,
                            TimePoint now) {
  const Invoice invoice = issued_to_credit(db, organization_id, invoice_id);
  // The default request is TOUT with no stock return, so the articles stay out of stock while the
  // invoice is redrafted. If earlier credit notes took part of the invoice, the draft holds only
  // what this one took.
  const Invoice credit = issue_credit_note(db, invoice, CreditNoteRequest{}, now);

  Invoice draft;
  draft.id = new_uuid();
  draft.organization_id = organization_id;
  draft.kind = invoice.kind;
  draft.status = kDraft;
  draft.quote_id = invoice.quote_id;
  draft.client_id = invoice.client_id;
  draft.corrects_invoice_id = invoice.id;
  draft.site = invoice.site;
  draft.operation_date = invoice.operation_date;
  draft.purchase_order = invoice.purchase_order;
  draft.payment_days = invoice.payment_days;
  draft.note = invoice.note;
  if (invoice.is_deposit()) {
    draft.deposit_mode = kModeAmount;
    draft.deposit_value = frozen_figures(credit).totals.total_ttc_cents;
  } else {
    for (const InvoiceLine& taken : credit.lines) {
      // Starts from the credit note's line, which has the quantity taken and the invoiced price.
      // The link to the credited line, the VAT rate and the line total are cleared, because a
      // draft's line has nothing frozen yet.
      InvoiceLine line = taken;
      line.id = new_uuid();
      line.credited_line_id = std::nullopt;
      line.back_to_stock = false;
      line.vat_bp = std::nullopt;
      line.line_total_cents = std::nullopt;
      draft.lines.push_back(std::move(line));
    }
  }
  draft.created_at = iso_utc(now);
  draft.updated_at = draft.created_at;
  insert_invoice(db, draft);
  InvoiceReading reading(db, organization_id, now);
  index_invoice(db, reading, draft);
  return draft.id;
}

json credit_notes_json(Connection& db, const Invoice& invoice) {
  json list = json::array();
  // A draft or a credit note has no credit notes of its own: the answer is an empty list, not
  // null, and no query is made.
  if (invoice.is_draft() || invoice.kind == kCreditNote) return list;
  for (const Invoice& credit : credit_notes_of(db, invoice)) {
    list.push_back({{"id", credit.id},
                    {"number", credit.number ? json(*credit.number) : json(nullptr)},
                    {"issuedOn", credit.issued_on ? json(*credit.issued_on) : json(nullptr)},
                    {"totalTtcCents", frozen_figures(credit).totals.total_ttc_cents}});
  }
  return list;
}

}  // namespace ardoxa::invoices
