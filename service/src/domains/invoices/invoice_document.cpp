/*
 * Lays out an invoice, deposit or credit note from its full JSON record and its seller, then hands
 * the layout to the PDF renderer. Amounts are formatted here but not calculated: totals, VAT rows
 * and remaining sums are taken from the record as they stand. Three facts steer most of the
 * choices: whether it is a credit note, whether it is issued, and whether VAT can be shown. The
 * small readers at the top turn an absent field into empty text or zero, and the layout mostly
 * leaves out a block whose text is empty.
 */
#include "domains/invoices/invoice_document.h"

#include "ardoxa/rules/amounts/money.h"
#include "ardoxa/rules/amounts/quantities.h"
#include "ardoxa/rules/amounts/rates.h"
#include "ardoxa/rules/validation/date_texts.h"
#include "clock/iso_time.h"
#include "domains/company/identity_records.h"
#include "domains/documents/sales_pdf.h"

namespace ardoxa::invoices {

namespace {

using nlohmann::json;
namespace amounts = rules::amounts;

// A missing, null or non-text field gives empty text, so callers need a single test to leave a
// line out.
std::string text_of(const json& record, const char* key) {
  const auto at = record.find(key);
  return at != record.end() && at->is_string() ? at->get<std::string>() : std::string();
}

// Only JSON integers count: a missing field, a null or a decimal such as 12.0 gives 0.
long long number_of(const json& record, const char* key) {
  const auto at = record.find(key);
  return at != record.end() && at->is_number_integer() ? at->get<long long>() : 0;
}

struct Unit {
  const char* code;
  const char* singular;
  const char* plural;
};

// A unit code absent from this table is printed as a bare quantity, so a new unit needs its row
// here.
constexpr Unit kUnits[] = {
    {"PIECE", "pièce", "pièces"}, {"HEURE", "heure", "heures"}, {"JOUR", "jour", "jours"},
    {"M2", "m²", "m²"},           {"M3", "m³", "m³"},           {"METRE", "mètre", "mètres"},
    {"KG", "kg", "kg"},           {"LITRE", "litre", "litres"}, {"FORFAIT", "forfait", "forfaits"}};

// The plural starts at two whole units, as French does: 1500 thousandths of HEURE keep "heure",
// 2000 take "heures".
std::string quantity(long long qty_milli, const std::string& unit) {
  for (const Unit& known : kUnits) {
    if (unit == known.code) {
      return amounts::quantity_text(qty_milli) + " " + (qty_milli >= 2000 ? known.plural : known.singular);
    }
  }
  return amounts::quantity_text(qty_milli);
}

// An ordinary invoice is called a balance as soon as it deducts a deposit. An absent or null list
// counts as empty.
std::string document_name(const json& record) {
  const std::string kind = text_of(record, "kind");
  if (kind == "AVOIR") return "Avoir";
  if (kind == "ACOMPTE") return "Facture d'acompte";
  return record.value("deductions", json::array()).empty() ? "Facture" : "Facture de solde";
}

// A missing `paymentDays` arrives here as 0 and therefore reads as payable on receipt.
std::string delay_label(long long days) {
  if (days == 0) return "à réception";
  return days == 1 ? "1 jour" : std::to_string(days) + " jours";
}

// Any other value gives empty text, and the caller then prints no nature.
std::string operation_nature(const std::string& nature) {
  if (nature == "BIENS") return "Livraison de biens";
  if (nature == "SERVICES") return "Prestation de services";
  if (nature == "BIENS_ET_SERVICES") return "Livraison de biens et prestation de services";
  return "";
}

}  // namespace

// Fills the document from top to bottom, in printing order. `record` must be a JSON object,
// because value() throws on anything else. Seller holds references, so the identity and settings
// behind it must live until the call returns.
documents::SalesDocument invoice_document(const json& record, const Seller& from) {
  const bool credit_note = text_of(record, "kind") == "AVOIR";
  const bool issued = text_of(record, "status") == "EMISE";
  // The two defaults differ on purpose of display: a record without `chargesVat` counts as
  // charging VAT, and one without `vatKnown` as not knowing it, so an incomplete record shows no
  // VAT amount.
  const bool charges_vat = record.value("chargesVat", true);
  const bool vat_shown = charges_vat && record.value("vatKnown", false);
  // A credit note's amounts are printed negative.
  const auto money = [&](long long cents) { return amounts::money_text(credit_note ? -cents : cents); };

  documents::SalesDocument document;
  const std::string number = text_of(record, "number");
  // The number decides this, not the status: without one the title reads, for example, "Facture
  // (brouillon)".
  document.title = document_name(record) + (number.empty() ? " (brouillon)" : " " + number);
  const std::string seller = from.identity ? from.identity->legal_name : std::string();
  document.author = seller;
  if (issued) {
    document.subtitle.push_back("Émise le " + rules::ShortDate(text_of(record, "issuedOn")));
    if (!credit_note)
      document.subtitle.push_back("À payer avant le " + rules::ShortDate(text_of(record, "dueOn")));
  }
  const json credited = record.value("creditedInvoice", json(nullptr));
  // Each level is tested before it is read, since the credited invoice or its number may be null.
  if (credit_note && credited.is_object() && credited.value("number", json(nullptr)).is_string()) {
    document.subtitle.push_back("Avoir sur la facture " + credited["number"].get<std::string>());
  }

  // The seller.
  if (from.identity) {
    const company::CompanyIdentity& identity = *from.identity;
    document.issuer.push_back(identity.legal_name);
    document.issuer.push_back(identity.address_line1);
    if (identity.address_line2 && !identity.address_line2->empty())
      document.issuer.push_back(*identity.address_line2);
    document.issuer.push_back(identity.postal_code + " " + identity.city);
    if (identity.siret) document.issuer.push_back("SIRET " + company::grouped_siret(*identity.siret));
  }
  const InvoiceSettings& settings = from.settings;
  if (settings.vat_number) document.issuer.push_back("N° TVA intracommunautaire : " + *settings.vat_number);
  if (settings.share_capital_cents) {
    document.issuer.push_back("Capital social : " + amounts::money_text(*settings.share_capital_cents));
  }
  if (settings.registration) document.issuer.push_back(*settings.registration);

  // The client and what the invoice is about.
  document.client_heading = "Client";
  // A draft may have no client yet. The null default leads to the placeholder in the else branch.
  const json client = record.value("client", json(nullptr));
  if (client.is_object()) {
    document.client.push_back(text_of(client, "name"));
    if (!text_of(client, "addressLine1").empty()) document.client.push_back(text_of(client, "addressLine1"));
    if (!text_of(client, "addressLine2").empty()) document.client.push_back(text_of(client, "addressLine2"));
    const std::string town = text_of(client, "postalCode") + " " + text_of(client, "city");
    // With neither postcode nor city, only the joining space is left, and no town line is printed.
    if (town != " ") document.client.push_back(town);
    if (text_of(client, "kind") == "PROFESSIONNEL" && !text_of(client, "siren").empty()) {
      document.client.push_back("SIREN " + text_of(client, "siren"));
    }
  } else {
    document.client.push_back("Client à choisir");
  }
  if (!text_of(record, "site").empty()) document.under_client.push_back("Lieu : " + text_of(record, "site"));
  if (!text_of(record, "operationDate").empty()) {
    document.under_client.push_back("Date des travaux ou de la vente : " +
                                    rules::ShortDate(text_of(record, "operationDate")));
  }
  if (!text_of(record, "purchaseOrder").empty()) {
    document.under_client.push_back("Bon de commande : " + text_of(record, "purchaseOrder"));
  }
  const json quote = record.value("quote", json(nullptr));
  if (quote.is_object() && quote.value("number", json(nullptr)).is_string()) {
    document.under_client.push_back("Devis " + quote["number"].get<std::string>());
  }
  const std::string nature = operation_nature(text_of(record, "operationNature"));
  if (!nature.empty()) document.under_client.push_back(nature);

  // The lines.
  document.columns = {"Désignation", "Quantité", "Prix unitaire HT", "TVA", "Total HT"};
  for (const json& line : record.value("lines", json::array())) {
    const json rate = line.value("vatBp", json(nullptr));
    // The VAT cell stays empty while VAT is not shown, and also for a line whose own rate is null.
    document.lines.push_back(
        {text_of(line, "label"), quantity(number_of(line, "qtyMilli"), text_of(line, "unit")),
         money(number_of(line, "unitPriceCents")),
         vat_shown && rate.is_number_integer() ? amounts::rate_text(rate.get<long long>()) : "",
         money(number_of(line, "lineTotalCents"))});
  }

  // The deposits deducted, then the totals.
  const json works = record.value("worksTotals", json(nullptr));
  const json deductions = record.value("deductions", json::array());
  // `worksTotals` is what marks a balance. It changes the labels of the totals to "Reste à payer",
  // even when no deposit is listed.
  const bool balance = works.is_object();
  if (balance && !deductions.empty()) {
    document.totals.push_back({"Total des travaux TTC", money(number_of(works, "totalTtcCents"))});
    for (const json& deduction : deductions) {
      // Formatted directly, with its own minus sign: passing the negated amount through `money`
      // would make it positive on a credit note.
      document.totals.push_back({"Acompte " + text_of(deduction, "number") + " du " +
                                     rules::ShortDate(text_of(deduction, "issuedOn")),
                                 amounts::money_text(-number_of(deduction, "totalTtcCents"))});
      // A reminder for whoever prepares the balance. It is not printed once the invoice is issued.
      if (!issued && !deduction.value("paid", false)) {
        document.totals_notes.push_back("L'acompte " + text_of(deduction, "number") +
                                        " n'est pas encore payé : il reste dû à part.");
      }
    }
  }
  // Nothing is subtracted at this point: on a balance the record's totals are already labelled as
  // what remains.
  document.totals.push_back(
      {balance ? "Reste à payer HT" : "Total HT", money(number_of(record, "totalHtCents"))});
  if (vat_shown) {
    for (const json& row : record.value("byRate", json::array())) {
      document.totals.push_back(
          {"TVA " + amounts::rate_text(number_of(row, "vatBp")), money(number_of(row, "vatCents"))});
    }
  }
  // Three cases: with VAT shown, the rate rows and this total appear; without VAT charged, this
  // total appears alone after the HT; with VAT charged but not yet known, it is withheld and a
  // note says why.
  if (vat_shown || !charges_vat) {
    document.totals.push_back(
        {balance ? "Reste à payer TTC" : "Total TTC", money(number_of(record, "totalTtcCents")), true});
  }
  if (charges_vat && !vat_shown)
    document.totals_notes.push_back("La TVA s'affichera quand vos taux seront confirmés.");

  // The closing lines and the mentions.
  if (!credit_note) {
    document.mentions.push_back("À payer sous : " + delay_label(number_of(record, "paymentDays")) + ".");
  }
  if (!text_of(record, "note").empty()) {
    // On a credit note the free note serves as its reason.
    document.mentions.push_back((credit_note ? "Motif : " : "") + text_of(record, "note"));
  }
  // Printed on drafts too, unlike the mentions below, which wait for issuing.
  if (!charges_vat)
    document.mentions.push_back("TVA non applicable, article 293 B du code général des impôts.");
  if (issued) {
    // Pointless without VAT, so both conditions are needed. A credit note carries this sentence as
    // well, but not the penalty and discount ones, as it asks for no payment.
    if (settings.vat_on_debits && charges_vat) document.mentions.push_back("TVA acquittée sur les débits.");
    if (settings.approved_center) {
      document.mentions.push_back(
          "Membre d'une association agréée par l'administration fiscale, acceptant à ce titre le règlement "
          "des "
          "honoraires par chèque.");
    }
    if (!credit_note) {
      document.mentions.push_back(settings.late_penalty_text);
      document.mentions.push_back("Escompte pour paiement anticipé : " + settings.discount_text + ".");
    }
  }
  document.footer = seller;
  if (from.identity && from.identity->siret) {
    // Appended to the seller's name, so the footer is empty when there is no identity.
    document.footer += " · SIRET " + company::grouped_siret(*from.identity->siret);
  }
  document.continued = " (suite)";
  document.page_of = " sur ";
  document.page_word = "Page ";
  // The creation date comes from the record rather than the clock, otherwise printing the same
  // invoice twice would give different bytes. An unreadable stamp falls back to the default
  // TimePoint.
  const auto stamp = parse_iso_utc(text_of(record, "updatedAt"));
  document.created_at = stamp ? *stamp : TimePoint{};
  return document;
}

std::string invoice_pdf(const json& record, const Seller& seller) {
  return documents::render_pdf(invoice_document(record, seller));
}

}  // namespace ardoxa::invoices
