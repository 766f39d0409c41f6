/*
 * Turns a requested month or year into the list of files for the accountant's archive. A period is
 * parsed first, then goes into a request, from which the sections are made; the "Lisez-moi" text
 * is written from the same request and sections. Nothing here reads the database or the clock: the
 * organisation's name and the preparation time arrive in the request, so equal input gives equal
 * files.
 */
#include "domains/export/accountant_export.h"

#include <array>
#include <chrono>
#include <regex>

#include "clock/iso_time.h"
#include "http/api_error.h"

namespace ardoxa::accountant_export {

namespace {

using namespace std::chrono;

// Indexed by month number minus one, so the calendar order matters.
constexpr std::array<const char*, 12> kMonths = {"janvier", "février", "mars",      "avril",   "mai",      "juin",
                                                 "juillet", "août",    "septembre", "octobre", "novembre", "décembre"};

// Spreadsheets open in French office software: semicolons and a byte-order mark.
constexpr const char* kBom = "\xEF\xBB\xBF";

std::string two_digits(unsigned value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

// Both given, or neither, falls through to the refusal, as does text that does not match in full.
// For "2024-02", the groups give year 2024 and month 2, the label is "février 2024", and the days
// run from "2024-02-01" to "2024-02-29". The pattern limits the month to 01 to 12, which keeps the
// lookup in kMonths within its bounds.
Period period_of(const std::optional<std::string>& month_text, const std::optional<std::string>& year_text) {
  static const std::regex kMonth(R"(^(2\d{3})-(0[1-9]|1[0-2])$)");
  static const std::regex kYear(R"(^2\d{3}$)");
  std::smatch parts;
  if (month_text && !year_text && std::regex_match(*month_text, parts, kMonth)) {
    const int y = std::stoi(parts[1]);
    const unsigned m = static_cast<unsigned>(std::stoi(parts[2]));
    // The calendar works out the month's length, leap years included: 29 for February 2024, 28 for
    // February 2026.
    const year_month_day last{year{y} / month{m} / std::chrono::last};
    return {*month_text, std::string(kMonths[m - 1]) + " " + parts[1].str(), *month_text + "-01",
            *month_text + "-" + two_digits(unsigned(last.day()))};
  }
  if (year_text && !month_text && std::regex_match(*year_text, kYear)) {
    return {*year_text, "année " + *year_text, *year_text + "-01-01", *year_text + "-12-31"};
  }
  throw refused("PERIODE_INVALIDE");
}

// A section may carry files, lines about them, gaps, or a mix. The CSV tables hold just their
// heading row, and each file name is written again in its contents line, so renaming one means
// changing both.
std::vector<Section> sections_without_records(const Request& request) {
  std::vector<Section> sections;
  const std::string invoice_columns =
      std::string(kBom) + "Numéro;Date;Client;Montant HT (€);TVA (€);Montant TTC (€);État\r\n";
  sections.push_back({{{"factures-emises.csv", invoice_columns}},
                      {"factures-emises.csv : le tableau des factures émises et des avoirs de la période."},
                      {"Aucune facture émise sur la période."}});
  sections.push_back({{{"factures-recues.csv", std::string(kBom) +
                                                   "Numéro;Date;Fournisseur;Montant HT (€);TVA (€);"
                                                   "Montant TTC (€);État\r\n"}},
                      {"factures-recues.csv : le tableau des factures reçues de la période."},
                      {"Aucune facture reçue sur la période."}});
  sections.push_back({{}, {}, {"Ni livre des recettes ni analyse d'activité pour la période."}});
  sections.push_back({{}, {}, {"Aucun frais enregistré sur la période."}});
  if (request.folders) {
    // The trailing "/" makes make_zip add an empty folder instead of a file.
    sections.push_back({{{"Dossiers administratifs/", ""}}, {}, {"Aucun dossier administratif à joindre."}});
  }
  return sections;
}

std::string readme(const Request& request, const std::vector<Section>& sections) {
  std::string text = "Ardoxa - pièces pour le comptable\r\n\r\n";
  text += "Entreprise : " + request.organization_name + "\r\n";
  text += "Période : " + request.period.label + " (du " + request.period.first_day + " au " +
          request.period.last_day + ")\r\n";
  // Keeps the date and time to the minute and replaces the separator at index 10:
  // "2026-03-05T14:07" becomes "2026-03-05 à 14:07".
  text += "Préparé le : " + iso_utc(request.prepared_at).substr(0, 16).replace(10, 1, " à ") + " (UTC)\r\n\r\n";
  text += "Dans ce fichier :\r\n";
  for (const Section& section : sections) {
    for (const std::string& line : section.contents) text += "- " + line + "\r\n";
  }
  text += "- Lisez-moi.txt : cette page.\r\n\r\n";
  text += "Ce qui manque :\r\n";
  bool missing = false;
  for (const Section& section : sections) {
    for (const std::string& line : section.missing) {
      text += "- " + line + "\r\n";
      missing = true;
    }
  }
  if (!request.folders) {
    text += "- Les dossiers administratifs ne sont pas joints.\r\n";
    missing = true;
  }
  // Written only when no section names a gap and the folders were requested, so the heading above
  // never stands over an empty list.
  if (!missing) text += "- Rien.\r\n";
  text += "\r\nLes brouillons et les devis n'y sont pas.\r\n";
  return text;
}

// The page comes first, then the files in section order.
std::vector<ZipEntry> entries(const Request& request, const std::vector<Section>& sections) {
  std::vector<ZipEntry> list{{"Lisez-moi.txt", readme(request, sections)}};
  for (const Section& section : sections) {
    list.insert(list.end(), section.files.begin(), section.files.end());
  }
  return list;
}

}  // namespace ardoxa::accountant_export
