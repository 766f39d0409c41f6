/*
 * Lays out a signed quote as the texts of a sales document. printed_quote calculates no amount
 * itself: it formats those in the figures it is given, while the helpers build the address blocks
 * and the insurance sentence, leaving out what is absent. The VAT situation (charged with known
 * rates, charged with a rate missing, or not charged) decides the VAT column, the totals and the
 * exemption note together, so a change to one of these has to be checked against the others.
 */
#include "domains/quotes/quote_document.h"

#include "ardoxa/rules/amounts/money.h"
#include "ardoxa/rules/amounts/quantities.h"
#include "ardoxa/rules/amounts/rates.h"
#include "ardoxa/rules/validation/date_texts.h"
#include "clock/iso_time.h"

namespace ardoxa::quotes {

namespace amounts = rules::amounts;

namespace {

// A unit code that is not recognised does not block printing: the quantity appears without a unit.
std::string quantity_of(const QuoteLine& line) {
  const auto unit = amounts::unit_from_code(line.unit);
  if (!unit) return amounts::quantity_text(line.qty_milli);
  return amounts::quantity_with_unit(line.qty_milli, *unit);
}

std::vector<std::string> company_lines(const company::CompanyIdentity& company) {
  std::vector<std::string> lines{company.legal_name, company.address_line1};
  if (company.address_line2) lines.push_back(*company.address_line2);
  lines.push_back(company.postal_code + " " + company.city);
  if (company.siret) lines.push_back("SIRET " + company::grouped_siret(*company.siret));
  return lines;
}

std::vector<std::string> client_lines(const std::optional<clients::Client>& client) {
  if (!client) return {"Client à choisir"};
  std::vector<std::string> lines{client->name};
  if (client->address_line1) lines.push_back(*client->address_line1);
  if (client->address_line2) lines.push_back(*client->address_line2);
  // Postal code and city may each be missing. Both give "69002 Lyon", one alone gives no stray
  // space, and none adds no line.
  std::string town;
  if (client->postal_code) town = *client->postal_code;
  if (client->city) town += (town.empty() ? "" : " ") + *client->city;
  if (!town.empty()) lines.push_back(town);
  return lines;
}

// Joins the parts that are set, for example "Assurance professionnelle : NOM, contrat n° 123,
// couverture : France." With only the policy it reads "Assurance professionnelle : contrat n°
// 123." With none it is empty, and the caller then adds no mention.
std::string insurance_text(const QuoteSettings& settings) {
  std::string text;
  const auto add = [&](const std::optional<std::string>& part, const char* before) {
    if (!part) return;
    text += (text.empty() ? "" : ", ") + std::string(before) + *part;
  };
  add(settings.insurer_name, "");
  add(settings.insurance_policy, "contrat n° ");
  add(settings.insurance_area, "couverture : ");
  return text.empty() ? text : "Assurance professionnelle : " + text + ".";
}

}  // namespace

documents::SalesDocument printed_quote(const PrintedQuoteParts& parts) {
  const Quote& quote = parts.quote;
  const QuoteFigures& figures = parts.figures;
  // False both when no VAT is charged and when it is charged but not fully known; the total below
  // has to tell these two cases apart.
  const bool shows_vat = figures.charges_vat && figures.vat_known;
  const std::string number = quote.number.value_or("");

  documents::SalesDocument document;
  document.title = "Devis " + number;
  document.author = parts.company.legal_name;
  document.subtitle.push_back("Signé le " + rules::ShortDate(parts.signing_date));
  if (quote.valid_until)
    document.subtitle.push_back("valable jusqu'au " + rules::ShortDate(*quote.valid_until));
  document.issuer = company_lines(parts.company);
  document.client_heading = "Client";
  document.client = client_lines(parts.client);
  if (quote.input.site) document.under_client.push_back("Lieu : " + *quote.input.site);

  // Without VAT the fourth column keeps its place under an empty heading, because each line below
  // still supplies five cells.
  document.columns = {"Désignation", "Quantité", "Prix unitaire HT", shows_vat ? "TVA" : "", "Total HT"};
  // The per-line figures are read at the same index as the lines, so they must have been computed
  // from this very quote, in the same order.
  for (size_t i = 0; i < quote.input.lines.size(); ++i) {
    const QuoteLine& line = quote.input.lines[i];
    document.lines.push_back(
        {line.label, quantity_of(line), amounts::money_text(line.unit_price_cents),
         shows_vat && figures.line_vat_bp[i] ? amounts::rate_text(*figures.line_vat_bp[i]) : "",
         amounts::money_text(figures.line_totals_cents[i])});
  }

  document.totals.push_back({"Total HT", amounts::money_text(figures.total_ht_cents)});
  if (shows_vat) {
    for (const auto& row : figures.by_rate) {
      document.totals.push_back(
          {"TVA " + amounts::rate_text(row.vat_bp), amounts::money_text(row.vat_cents)});
    }
  }
  // Left out only when VAT is charged but not known, since the total would then be incomplete.
  // When VAT is not charged the row still appears, along with the exemption note.
  if (shows_vat || !figures.charges_vat) {
    document.totals.push_back({"Total TTC", amounts::money_text(figures.total_ttc_cents), true});
  }
  if (!figures.charges_vat) document.totals_notes.push_back(kVatExemption);
  // The label needs the rate and the cell needs the amount, so the row requires both. It comes
  // after the total including VAT.
  if (figures.deposit_cents && quote.input.deposit_bp) {
    document.totals.push_back({"Acompte à la commande (" + amounts::rate_text(*quote.input.deposit_bp) + ")",
                               amounts::money_text(*figures.deposit_cents)});
  }

  std::string terms = parts.settings.payment_terms;
  if (parts.settings.free_quote) terms += (terms.empty() ? "" : " ") + std::string("Devis gratuit.");
  if (!terms.empty()) document.mentions.push_back(terms);
  const std::string insurance = insurance_text(parts.settings);
  if (!insurance.empty()) document.mentions.push_back(insurance);
  if (quote.input.note) document.mentions.push_back(*quote.input.note);

  document.signature = documents::SignatureBlock{
      .heading = "Le dirigeant",
      .signature_png = parts.signature_png,
      .stamp_png = parts.stamp_png,
      .date = "Signé le " + rules::ShortDate(parts.signing_date),
  };
  document.footer = parts.company.legal_name +
                    (parts.company.siret ? " · SIRET " + company::grouped_siret(*parts.company.siret) : "");
  document.continued = " (suite)";
  document.page_of = " sur ";
  document.page_word = "Page ";
  // A missing or unreadable signing date gives the default TimePoint rather than the current time,
  // so the same parts always give the same creation date.
  document.created_at = parse_iso_utc(quote.signed_at.value_or("")).value_or(TimePoint{});
  return document;
}

}  // namespace ardoxa::quotes
