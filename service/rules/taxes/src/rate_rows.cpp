/*
 * Checks that the codes of a rate row fit together: the activity must belong to the tax, and an
 * overseas period must appear exactly where the tax and territory call for one.
 */
#include "ardoxa/rules/taxes/rate_rows.h"

#include <array>

#include "ardoxa/rules/taxes/tax_codes.h"

namespace ardoxa::rules::taxes {
namespace {

constexpr std::array<std::string_view, 4> kOverseasPeriodTerritories = {"REUNION", "GUADELOUPE", "MARTINIQUE",
                                                                        "GUYANE"};

}  // namespace

bool UsesOverseasPeriods(std::string_view tax, std::string_view territory) {
  return tax == "URSSAF_MICRO" && IsOneOf(kOverseasPeriodTerritories, territory);
}

std::vector<Failure> RateRowCodeProblems(std::string_view tax, std::string_view activity_type,
                                         std::string_view period, std::string_view territory) {
  std::vector<Failure> failures;
  if (!IsOneOf(ActivityCodesOfTax(tax), activity_type)) {
    failures.push_back({"activityType", std::string(kActivityCodeOfOtherTax)});
  }
  // Fails in both directions: URSSAF_MICRO in REUNION with ALL, and TVA in REUNION with DOM_P1.
  // Only ALL is compared, so an unknown period counts as overseas here.
  if ((period != "ALL") != UsesOverseasPeriods(tax, territory)) {
    failures.push_back({"period", std::string(kOverseasPeriodReserved)});
  }
  return failures;
}

}  // namespace ardoxa::rules::taxes
