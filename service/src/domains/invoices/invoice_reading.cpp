/*
 * Works out an invoice's figures according to its state. figures_of returns the frozen figures of
 * an issued invoice and computes those of a draft, from its own lines or, for a deposit, from its
 * quote. Issued deposits link the two: deposits_to_deduct feeds both the balance of an invoice and
 * what a new deposit finds already requested. frozen_json writes what frozen_figures and
 * frozen_client later read, so their keys must stay in step. An InvoiceReading carries the day,
 * options and settings these computations share.
 */
#include "domains/invoices/invoice_reading.h"

#include "ardoxa/rules/amounts/deposit.h"
#include "ardoxa/rules/amounts/errors.h"
#include "ardoxa/rules/amounts/rates.h"
#include "domains/catalogue/catalogue_store.h"
#include "domains/company/identity_store.h"
#include "domains/company/tax_settings.h"
#include "domains/invoices/invoice_numbering.h"
#include "domains/invoices/invoice_store.h"
#include "domains/quotes/quote_store.h"
#include "domains/quotes/quote_view.h"

namespace ardoxa::invoices {

namespace {

using nlohmann::json;
namespace amounts = rules::amounts;

// An absent value becomes an explicit null, so the key is present for readers that use at().
template <typename T>
json nullable(const std::optional<T>& value) {
  return value ? json(*value) : json(nullptr);
}

// at() throws on a missing key, so an incomplete frozen record fails here instead of passing for
// zero amounts.
Totals totals_from(const json& value) {
  Totals totals;
  for (const json& row : value.at("byRate")) {
    totals.by_rate.push_back({row.at("vatBp").get<long long>(), row.at("baseCents").get<long long>(),
                              row.at("vatCents").get<long long>()});
  }
  totals.total_ht_cents = value.at("totalHtCents").get<long long>();
  totals.total_vat_cents = value.at("totalVatCents").get<long long>();
  totals.total_ttc_cents = value.at("totalTtcCents").get<long long>();
  return totals;
}

// The nature of a quote's line: goods for a catalogue article, else a service.
std::string nature_of(Connection& db, const std::string& organization_id, const quotes::QuoteLine& line) {
  if (!line.catalog_item_id) return kService;
  const auto item = catalogue::find_item(db, organization_id, *line.catalog_item_id);
  // An article no longer found in the catalogue counts as a service.
  return item && item->fields.kind == "ARTICLE" ? kGoods : kService;
}

// "Acompte de 30 % sur le devis D-2026-0003", or without the rate for an amount.
std::string deposit_label(const std::optional<std::string>& quote_number,
                          std::optional<long long> percent_bp) {
  std::string label = "Acompte";
  if (percent_bp) label += " de " + amounts::short_rate_text(*percent_bp);
  label += " sur le devis";
  if (quote_number) label += " " + *quote_number;
  return label;
}

InvoiceFigures deposit_figures(Connection& db, InvoiceReading& reading, const Invoice& invoice) {
  InvoiceFigures figures;
  DepositSummary summary;
  summary.mode = invoice.deposit_mode.value_or(kModePercentage);
  summary.value = invoice.deposit_value;

  std::optional<quotes::Quote> quote;
  if (invoice.quote_id) quote = quotes::find_quote(db, invoice.organization_id, *invoice.quote_id);
  // Without a quote there is nothing to compute from: only the mode and value come back, with no
  // lines.
  if (!quote) {
    figures.deposit = summary;
    return figures;
  }
  const quotes::QuoteFigures quote_figures =
      quotes::stored_figures(*quote, quotes::quote_reading(db, invoice.organization_id, reading.now));
  summary.quote_deposit_bp = quote->input.deposit_bp;
  summary.quote_total_ttc_cents = quote_figures.total_ttc_cents;
  // Only issued deposits that are not cancelled count, so two drafts on the same quote do not see
  // each other.
  for (const Deduction& other : deposits_to_deduct(db, invoice.organization_id, quote->id)) {
    if (other.invoice_id != invoice.id) summary.already_requested_cents += other.totals.total_ttc_cents;
  }
  // With a quote of 120000 cents and an issued deposit of 36000, 84000 remain. This is
  // information: the amount below is worked out from the quote's whole total and is not limited by
  // it.
  summary.remaining_cents = summary.quote_total_ttc_cents - summary.already_requested_cents;
  // A mode code that is not recognised is treated as a percentage.
  const auto mode =
      amounts::deposit_mode_from_code(summary.mode).value_or(amounts::DepositMode::kPourcentage);
  summary.amount_cents = amounts::deposit_amount_cents(
      mode, summary.value, {quote_figures.deposit_cents, quote_figures.total_ttc_cents});

  std::vector<std::string> natures;
  for (const quotes::QuoteLine& line : quote->input.lines)
    natures.push_back(nature_of(db, invoice.organization_id, line));
  figures.operation_nature = operation_nature(natures);
  figures.charges_vat = quote_figures.charges_vat;
  figures.vat_known = quote_figures.vat_known;

  const bool computes_vat = quote_figures.charges_vat && quote_figures.vat_known;
  // An amount that could not be determined is split as zero. VAT is separated only if the quote
  // charges it and its rates are known.
  const std::vector<DepositPart> parts =
      split_deposit(summary.amount_cents.value_or(0), quote_figures.by_rate, computes_vat);
  // Stays empty for a fixed amount, and the label then names no rate.
  std::optional<long long> percent;
  if (summary.mode == kModeQuote) percent = quote->input.deposit_bp;
  if (summary.mode == kModePercentage) percent = summary.value;
  // A quote without lines, or one mixing goods and services, gives a deposit of services.
  const bool all_goods = !natures.empty() && figures.operation_nature == std::optional<std::string>("BIENS");
  for (size_t i = 0; i < parts.size(); ++i) {
    const DepositPart& part = parts[i];
    // Empty parts make no line but keep their rank: if the second of three is empty, the ids end
    // in "-1" and "-3". These ids last until issue_invoice replaces them.
    if (part.ht_cents == 0 && part.vat_cents == 0) continue;
    InvoiceLine line;
    line.id = invoice.id + "-" + std::to_string(i + 1);
    line.label = deposit_label(quote->number, percent);
    line.unit = "FORFAIT";
    // Thousandths, so one whole unit: the unit price and the line total are the same amount and no
    // rounding comes in.
    line.qty_milli = 1000;
    line.unit_price_cents = part.ht_cents;
    // The category of the quote's lines at that rate.
    line.vat_category = "NORMAL";
    // line_vat_bp runs parallel to the quote's lines. The first line at the rate decides, and
    // NORMAL stays if none matches.
    for (size_t l = 0; l < quote->input.lines.size(); ++l) {
      if (quote_figures.line_vat_bp[l] == part.vat_bp) {
        line.vat_category = quote->input.lines[l].vat_category;
        break;
      }
    }
    line.nature = all_goods ? kGoods : kService;
    line.vat_bp = part.vat_bp;
    line.line_total_cents = part.ht_cents;
    figures.lines.push_back(std::move(line));
  }
  // Summed from the same parts as the lines, so the two agree.
  figures.totals = deposit_totals(parts);
  figures.deposit = summary;
  return figures;
}

InvoiceFigures without_vat(const std::vector<InvoiceLine>& lines,
                           const company::VatCategoryOptions& options) {
  // The lines are computed on a copy with VAT switched off. The real charges_vat is then put back
  // with vat_known false, so a reader can tell VAT that was not computed from VAT that is not
  // charged.
  company::VatCategoryOptions bare = options;
  bare.charges_vat = false;
  InvoiceFigures figures = line_figures(lines, bare);
  figures.charges_vat = options.charges_vat;
  figures.vat_known = false;
  return figures;
}

}  // namespace

// Reads the day, identity and settings once. Code that passes the same reading along works on one
// date even if midnight goes by meanwhile.
InvoiceReading::InvoiceReading(Connection& db, const std::string& organization, TimePoint at)
    : organization_id(organization), now(at), options(db, organization) {
  today = organization_today(db, organization_id, now);
  rates_confirmed = company::confirmed_taxes(db, organization_id).has_value();
  identity = company::find_identity(db, organization_id);
  settings = invoice_settings(db, organization_id);
}

std::vector<Deduction> deposits_to_deduct(Connection& db, const std::string& organization_id,
                                          const std::string& quote_id) {
  std::vector<Deduction> deductions;
  for (const Invoice& deposit : invoices_of_quote(db, organization_id, quote_id)) {
    // Amounts come from the frozen copy, not from a new computation: deposit_figures calls this
    // function, and computing a deposit here would lead back to it.
    if (!deposit.is_deposit() || deposit.is_draft() || deposit.cancelled() || !deposit.frozen) continue;
    const InvoiceFigures figures = frozen_figures(deposit);
    deductions.push_back({deposit.id, deposit.number, deposit.issued_on, figures.totals, false});
  }
  return deductions;
}

InvoiceFigures input_figures(Connection& db, InvoiceReading& reading, const Invoice& invoice) {
  // Without an operation date, the tax options are those of today, so a draft's figures may change
  // from one day to another.
  const std::string& date = invoice.operation_date ? *invoice.operation_date : reading.today;
  InvoiceFigures figures = line_figures(invoice.lines, reading.options.on(date));
  if (invoice.quote_id && invoice.kind == kInvoice) {
    figures.deductions = deposits_to_deduct(db, invoice.organization_id, *invoice.quote_id);
    // `works` keeps the full totals before `totals` is replaced by the balance: 120000 cents of
    // works less a deposit of 36000 leaves 84000. Without deductions `works` stays empty.
    if (!figures.deductions.empty()) {
      figures.works = figures.totals;
      figures.totals = remaining_after(*figures.works, figures.deductions);
    }
  }
  return figures;
}

InvoiceFigures figures_of(Connection& db, InvoiceReading& reading, const Invoice& invoice) {
  // Comes first, so that later changes to the catalogue, quote or tax settings do not alter an
  // issued invoice.
  if (!invoice.is_draft()) return frozen_figures(invoice);
  if (invoice.is_deposit()) return deposit_figures(db, reading, invoice);
  try {
    return input_figures(db, reading, invoice);
  } catch (const amounts::TotalTooLarge&) {
    // A draft that is too large can still be shown, without VAT. Deposits are not deducted in this
    // fallback.
    const std::string& date = invoice.operation_date ? *invoice.operation_date : reading.today;
    return without_vat(invoice.lines, reading.options.on(date));
  }
}

json by_rate_json(const std::vector<VatRow>& rows) {
  json list = json::array();
  for (const VatRow& row : rows) {
    list.push_back({{"vatBp", row.vat_bp}, {"baseCents", row.base_cents}, {"vatCents", row.vat_cents}});
  }
  return list;
}

// totals_from reads these keys back; renaming one would make invoices already frozen unreadable.
json totals_json(const Totals& totals) {
  return {{"byRate", by_rate_json(totals.by_rate)},
          {"totalHtCents", totals.total_ht_cents},
          {"totalVatCents", totals.total_vat_cents},
          {"totalTtcCents", totals.total_ttc_cents}};
}

// The lines are left out because they are stored with the invoice, and the deposit summary is not
// kept. An issued deposit therefore comes back without `figures.deposit`.
json frozen_json(const InvoiceFigures& figures, const json& client) {
  json deductions = json::array();
  for (const Deduction& deduction : figures.deductions) {
    deductions.push_back({{"invoiceId", deduction.invoice_id},
                          {"number", nullable(deduction.number)},
                          {"issuedOn", nullable(deduction.issued_on)},
                          {"totals", totals_json(deduction.totals)}});
  }
  return {{"client", client},
          {"chargesVat", figures.charges_vat},
          {"vatKnown", figures.vat_known},
          {"totals", totals_json(figures.totals)},
          {"worksTotals", figures.works ? totals_json(*figures.works) : json(nullptr)},
          {"deductions", deductions},
          {"operationNature", nullable(figures.operation_nature)}};
}

InvoiceFigures frozen_figures(const Invoice& invoice) {
  InvoiceFigures figures;
  figures.lines = invoice.lines;
  // An invoice with nothing frozen gives its lines alone.
  if (!invoice.frozen) return figures;
  const json frozen = json::parse(*invoice.frozen);
  figures.charges_vat = frozen.at("chargesVat").get<bool>();
  figures.vat_known = frozen.at("vatKnown").get<bool>();
  figures.totals = totals_from(frozen.at("totals"));
  // null is how frozen_json records that no deposit was deducted.
  if (!frozen.at("worksTotals").is_null()) figures.works = totals_from(frozen.at("worksTotals"));
  for (const json& deduction : frozen.at("deductions")) {
    Deduction kept;
    kept.invoice_id = deduction.at("invoiceId").get<std::string>();
    if (!deduction.at("number").is_null()) kept.number = deduction.at("number").get<std::string>();
    if (!deduction.at("issuedOn").is_null()) kept.issued_on = deduction.at("issuedOn").get<std::string>();
    kept.totals = totals_from(deduction.at("totals"));
    figures.deductions.push_back(std::move(kept));
  }
  if (!frozen.at("operationNature").is_null()) {
    figures.operation_nature = frozen.at("operationNature").get<std::string>();
  }
  return figures;
}

json frozen_client(const Invoice& invoice) {
  // null is also what an invoice issued without a client gives, so it does not prove that nothing
  // was frozen.
  if (!invoice.frozen) return nullptr;
  return json::parse(*invoice.frozen).at("client");
}

}  // namespace ardoxa::invoices
