/*
 * Holds the VAT rates as a table fixed at build time and answers lookups by territory or by
 * category. Rates are in hundredths of a percent, so 550 is 5,5 %. The table's order matters: it
 * is the order in which categories are offered, and the label lookup stops at the first match.
 */
#include "domains/company/vat_rates.h"

#include <array>
#include <string>

namespace ardoxa::company {
namespace {

constexpr std::string_view kVerifiedOn = "2026-12-13";
constexpr std::string_view kSource = "https://entreprendre.service-public.fr/vosdroits/F23567";

// Current French rates. Mainland: 20 %, 10 %, 5,5 % and 2,1 % since 2014.
// La Réunion (as Guadeloupe and Martinique): 8,5 %, 2,1 %, 1,75 % and 1,05 %.
constexpr std::array<VatRate, 8> kRates = {{
    {"FR_METRO", "NORMAL", 2000, "Taux normal", "Taux normal : la plupart des ventes et des prestations",
     "2014-01-01", kVerifiedOn, kSource},
    {"FR_METRO", "INTERMEDIAIRE", 1000, "Taux intermédiaire",
     "Taux intermédiaire : travaux d'amélioration des logements, restauration", "2014-01-01", kVerifiedOn,
     kSource},
    {"FR_METRO", "REDUIT", 550, "Taux réduit",
     "Taux réduit : travaux de rénovation énergétique, produits alimentaires", "2014-01-01", kVerifiedOn,
     kSource},
    {"FR_METRO", "PARTICULIER", 210, "Taux particulier",
     "Taux particulier : médicaments remboursables, presse", "2014-01-01", kVerifiedOn, kSource},
    {"REUNION", "NORMAL", 850, "Taux normal", "Taux normal à La Réunion", "2014-01-01", kVerifiedOn, kSource},
    {"REUNION", "REDUIT", 210, "Taux réduit", "Taux réduit à La Réunion", "2014-01-01", kVerifiedOn, kSource},
    {"REUNION", "DOM_1_75", 175, "Taux particulier outre-mer", "Taux particulier à La Réunion", "2014-01-01",
     kVerifiedOn, kSource},
    {"REUNION", "DOM_1_05", 105, "Taux super-réduit outre-mer", "Taux super-réduit à La Réunion",
     "2014-01-01", kVerifiedOn, kSource},
}};

}  // namespace

// The text views point into string literals, which live as long as the program, so the copied
// rates stay valid after the vector is gone.
std::vector<VatRate> vat_rates_of(std::string_view territory) {
  std::vector<VatRate> rates;
  for (const VatRate& rate : kRates) {
    if (rate.territory == territory) rates.push_back(rate);
  }
  return rates;
}

std::string_view vat_option_label(std::string_view category) {
  for (const VatRate& rate : kRates) {
    // The territory is not looked at: NORMAL and REDUIT appear under both, and the mainland entry
    // answers first. This works because both territories give them the same option label.
    if (rate.category == category) return rate.option_label;
  }
  return "";
}

rules::taxes::RateRow rate_row_of(const VatRate& rate) {
  // The category goes in the activity type's place and the period is "ALL"; vat_categories relies
  // on this when it reads TVA rows back.
  return {"TVA",
          std::string(rate.category),
          "ALL",
          rate.rate_bp,
          std::string(rate.effective_from),
          std::string(rate.verified_on),
          std::string(rate.row_label),
          std::string(rate.source_url)};
}

}  // namespace ardoxa::company
