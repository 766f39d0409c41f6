/*
 * Answers lookups on the tax codes: membership in a list, the activity codes a tax accepts, and
 * the French wording of a code. Comparisons are exact and case-sensitive, and an unknown code
 * gives an empty span or text instead of an error.
 */
#include "ardoxa/rules/taxes/tax_codes.h"

#include <algorithm>

namespace ardoxa::rules::taxes {

bool IsOneOf(std::span<const std::string_view> codes, std::string_view code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The span views a constant array with static storage, so callers may keep it. For an unknown tax
// the empty span makes IsOneOf false whatever the activity, which RateRowCodeProblems then reports
// as a failure.
std::span<const std::string_view> ActivityCodesOfTax(std::string_view tax) {
  if (tax == "TVA") return kVatCategories;
  if (tax == "URSSAF_MICRO" || tax == "VL_MICRO") return kMicroActivities;
  if (tax == "CFP_MICRO") return kCfpCategories;
  return {};
}

std::string_view MicroActivityWording(std::string_view activity) {
  if (activity == "VENTE") return "vente de marchandises";
  if (activity == "SERVICES_BIC") return "services artisanaux ou commerciaux";
  if (activity == "LIBERAL_BNC") return "professions libérales";
  if (activity == "LIBERAL_CIPAV") return "professions libérales (Cipav)";
  return "";
}

std::string_view CfpCategoryWording(std::string_view category) {
  if (category == "ARTISAN") return "artisan";
  if (category == "COMMERCANT") return "commerçant";
  if (category == "LIBERAL") return "profession libérale";
  return "";
}

std::string_view OverseasPeriodLabel(std::string_view period) {
  if (period == "DOM_P1") return "1re période";
  if (period == "DOM_P2") return "2e période";
  if (period == "DOM_P3") return "à partir de la 4e année";
  return "";
}

}  // namespace ardoxa::rules::taxes
