// Renders a 200-line balance invoice with three deductions and the signed
// 200-line quote of the same lines, alternately, with the service's own
// document builders and renderer; prints the median time of each and their
// ratio (goal: invoice / quote ≤ 1.3).
//   ardoxa_invoice_pdf_bench [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "domains/documents/sales_pdf.h"
#include "domains/invoices/invoice_document.h"
#include "domains/quotes/quote_document.h"
#include "domains/quotes/quote_figures.h"

using namespace ardoxa;
using nlohmann::json;

namespace {

// Compares two PDF renders of the same work. main builds one quote from fixed lines and computes
// its figures once with these rates; balance_record then turns lines and figures into the JSON
// invoice, so both documents carry the same content. milliseconds times a single call and median
// sums up each series. The codes listed here must cover those used in quote_input, because
// balance_record dereferences the rate found for each line. Rates are in basis points, 2000 being
// 20 %.
company::VatCategoryOptions rates() {
  company::VatCategoryOptions options;
  options.confirmed = true;
  options.charges_vat = true;
  options.options = {{"NORMAL", 2000, "Taux normal"},
                     {"INTERMEDIAIRE", 1000, "Taux intermédiaire"}};
  return options;
}

// Line i has 1000 + 125 × i thousandths of a unit at 4500 + i cents: from 1 unit at 45,00 € up to
// 25,875 units at 46,99 €. The rate alternates, which gives 100 lines to each of the two.
quotes::QuoteInput quote_input() {
  quotes::QuoteInput input;
  input.site = "14 rue Sainte-Hélène, 69002 Lyon";
  // In basis points: 30 %, the share that the three 10 % deductions of balance_record add up to.
  input.deposit_bp = 3000;
  for (int i = 0; i < 200; ++i) {
    input.lines.push_back(
        {std::nullopt, "Lame de parquet chêne, lot " + std::to_string(i + 1),
         "M2", 1000 + i * 125LL, 4500LL + i,
         i % 2 ? "NORMAL" : "INTERMEDIAIRE"});
  }
  return input;
}

company::CompanyIdentity identity() {
  company::CompanyIdentity company;
  company.siret = "84231576000012";
  company.legal_name = "Menuiserie Démo";
  company.address_line1 = "12 rue des Tanneurs";
  company.postal_code = "69007";
  company.city = "Lyon";
  company.legal_form_code = "5499";
  company.source = "MANUAL";
  return company;
}

// The invoice record of the same lines: the works, three deposits deducted
// (10 % each) and what remains, as the service answers it.
json balance_record(const quotes::QuoteInput &input,
                    const quotes::QuoteFigures &figures) {
  json lines = json::array();
  // line_vat_bp and line_totals_cents are read at the same index as input.lines, so `figures` must
  // have been computed from this very `input`.
  for (size_t i = 0; i < input.lines.size(); ++i) {
    const quotes::QuoteLine &line = input.lines[i];
    lines.push_back({{"label", line.label},
                     {"unit", line.unit},
                     {"qtyMilli", line.qty_milli},
                     {"unitPriceCents", line.unit_price_cents},
                     {"vatBp", *figures.line_vat_bp[i]},
                     {"lineTotalCents", figures.line_totals_cents[i]},
                     {"nature", "BIEN"}});
  }
  json works_by_rate = json::array();
  for (const auto &row : figures.by_rate) {
    works_by_rate.push_back({{"vatBp", row.vat_bp},
                             {"baseCents", row.base_cents},
                             {"vatCents", row.vat_cents}});
  }
  // Integer division drops the fraction: a total of 12345 cents gives parts of 1234.
  const long long part_ht = figures.total_ht_cents / 10;
  const long long part_vat = figures.total_vat_cents / 10;
  json deductions = json::array();
  // Numbered 0001 to 0003, just before the invoice's own 0004. The first two are paid and the
  // third is not, so the record holds both states.
  for (int i = 1; i <= 3; ++i) {
    deductions.push_back({{"invoiceId", "d" + std::to_string(i)},
                          {"number", "F-2026-000" + std::to_string(i)},
                          {"issuedOn", "2026-03-0" + std::to_string(i)},
                          {"totalHtCents", part_ht},
                          {"totalVatCents", part_vat},
                          {"totalTtcCents", part_ht + part_vat},
                          {"paid", i < 3}});
  }
  json by_rate = json::array();
  for (const auto &row : figures.by_rate) {
    // Seven tenths remain after three deposits. Multiplying before dividing loses less: 15 * 7 /
    // 10 is 10, while 15 / 10 * 7 would be 7.
    by_rate.push_back({{"vatBp", row.vat_bp},
                       {"baseCents", row.base_cents * 7 / 10},
                       {"vatCents", row.vat_cents * 7 / 10}});
  }
  // The remaining totals subtract the three truncated parts themselves, so deductions and
  // remainder add up exactly to the works: 12345 - 3 × 1234 = 8643.
  return {{"kind", "FACTURE"},
          {"status", "EMISE"},
          {"number", "F-2026-0004"},
          {"issuedOn", "2026-03-20"},
          {"dueOn", "2026-04-19"},
          {"client",
           {{"name", "Hélène Bérard"},
            {"addressLine1", "14 rue Sainte-Hélène"},
            {"postalCode", "69002"},
            {"city", "Lyon"},
            {"kind", "PARTICULIER"}}},
          {"quote", {{"id", "q"}, {"number", "D-2026-0001"}}},
          {"site", "14 rue Sainte-Hélène, 69002 Lyon"},
          {"operationDate", "2026-03-18"},
          {"paymentDays", 30},
          {"lines", lines},
          {"worksTotals",
           {{"byRate", works_by_rate},
            {"totalHtCents", figures.total_ht_cents},
            {"totalVatCents", figures.total_vat_cents},
            {"totalTtcCents", figures.total_ttc_cents}}},
          {"deductions", deductions},
          {"chargesVat", true},
          {"vatKnown", true},
          {"byRate", by_rate},
          {"totalHtCents", figures.total_ht_cents - 3 * part_ht},
          {"totalVatCents", figures.total_vat_cents - 3 * part_vat},
          {"totalTtcCents", figures.total_ttc_cents - 3 * (part_ht + part_vat)},
          {"operationNature", "BIENS"},
          {"updatedAt", "2026-03-20T09:00:00.000Z"}};
}

// The clock stops before the check and the string is freed later still, so neither is counted.
// Output that does not start with "%PDF-" aborts the run, so that a failed render cannot pass for
// a fast one; rfind from position 0 tests the start alone.
template <typename Render> double milliseconds(Render render) {
  const auto start = std::chrono::steady_clock::now();
  const std::string pdf = render();
  const auto end = std::chrono::steady_clock::now();
  if (pdf.rfind("%PDF-", 0) != 0)
    std::abort();
  return std::chrono::duration<double, std::milli>(end - start).count();
}

// Takes a copy because sorting reorders it. Of 15 values it returns the eighth; of an even number,
// the upper of the two middle ones, so the third of 4. There must be at least one value.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
  quotes::Quote quote;
  quote.id = "q";
  quote.number = "D-2026-0001";
  quote.status = quotes::kAccepted;
  quote.input = quote_input();
  quote.signed_at = "2026-03-02T10:00:00.000Z";
  quote.valid_until = "2026-04-01";
  // signed_at has to be set before this line: value() throws on an empty optional.
  quote.updated_at = quote.signed_at.value();
  const quotes::QuoteFigures figures =
      quotes::quote_figures(quote.input, rates());
  const company::CompanyIdentity company = identity();
  // Left empty, so the quote is given no client record, while the invoice carries its client
  // inside the JSON.
  const std::optional<clients::Client> client;
  const quotes::QuoteSettings settings;
  const quotes::PrintedQuoteParts parts{quote,    figures,      company, client,
                                        settings, "2026-03-02", {},      {}};

  const std::optional<company::CompanyIdentity> seller = company;
  invoices::InvoiceSettings invoice_settings;
  // The last nine digits repeat the first nine of the SIRET in identity(), so change both
  // together.
  invoice_settings.vat_number = "FR58842315760";
  const json record = balance_record(quote.input, figures);

  // Building the printable quote belongs to the timed work; the figures are computed beforehand
  // and stay out of both timings.
  const auto quote_pdf = [&] {
    return documents::render_pdf(quotes::printed_quote(parts));
  };
  const auto invoice_pdf = [&] {
    return invoices::invoice_pdf(record, {seller, invoice_settings});
  };
  // One untimed render of each, then alternating timed ones.
  milliseconds(quote_pdf);
  // The returned times are dropped, so work done on a first call alone does not weigh on either
  // series.
  milliseconds(invoice_pdf);
  std::vector<double> quote_times;
  std::vector<double> invoice_times;
  // Taking turns exposes both renders to the same drift of the machine, which would otherwise
  // distort the ratio.
  for (int i = 0; i < rounds; ++i) {
    quote_times.push_back(milliseconds(quote_pdf));
    invoice_times.push_back(milliseconds(invoice_pdf));
  }
  const double q = median(quote_times);
  const double f = median(invoice_times);
  std::printf("invoice PDF, 200 lines and 3 deductions: %.1f ms / quote PDF, "
              "the same 200 lines: %.1f ms (median of %d) → "
              "ratio %.2f (goal ≤ 1.3)\n",
              f, q, rounds, f / q);
  // The goal is printed for the reader and not enforced: the exit code is 0 whatever the ratio.
  return 0;
}
