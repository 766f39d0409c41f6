#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ardoxa/rules/taxes/tax_answers.h"

namespace ardoxa::rules::taxes {

inline constexpr std::string_view kActivityCodeOfOtherTax = "code d'activité incompatible avec l'impôt";
inline constexpr std::string_view kOverseasPeriodReserved =
    "période outre-mer réservée aux cotisations URSSAF des DROM hors Mayotte";

// At most 50 rows in a confirmation.
inline constexpr std::size_t kMaxConfirmedRows = 50;
inline constexpr std::size_t kMaxRowLabel = 300;
inline constexpr std::size_t kMaxSourceUrl = 500;

// A rate row as the preview returns it and a confirmation sends it back.
struct RateRow {
  std::string tax;
  // A code of that tax: a VAT category, a micro activity or a training category.
  std::string activity_type;
  std::string period;
  std::int64_t rate_bp = 0;
  std::string effective_from;
  // The day the rate was last checked against its official source.
  std::string verified_on;
  std::string label;
  std::string source_url;

  bool operator==(const RateRow&) const = default;
};

// A row of the reference table: also its territory, and possibly no rate yet.
struct ReferenceRateRow {
  std::string tax;
  std::string territory;
  std::string activity_type;
  std::string period;
  std::optional<std::int64_t> rate_bp;
  std::string effective_from;
  std::string verified_on;
  std::string label;
  std::string source_url;

  bool operator==(const ReferenceRateRow&) const = default;
};

// Whether rows of this tax in this territory go by overseas periods (URSSAF
// contributions of the DROM except Mayotte) rather than `ALL`.
bool UsesOverseasPeriods(std::string_view tax, std::string_view territory);

// The two rules of a row's codes, in order: its activity code belongs to its
// tax; a period other than `ALL` is used exactly where overseas periods apply.
std::vector<Failure> RateRowCodeProblems(std::string_view tax, std::string_view activity_type,
                                         std::string_view period, std::string_view territory);

}  // namespace ardoxa::rules::taxes
