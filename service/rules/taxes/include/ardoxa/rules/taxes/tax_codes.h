#pragma once

#include <array>
#include <span>
#include <string_view>

namespace ardoxa::rules::taxes {

// The codes of the tax situation, as records carry them.

// VAT, social contributions, vocational training, income tax paid with the contributions.
inline constexpr std::array<std::string_view, 4> kTaxes = {"TVA", "URSSAF_MICRO", "CFP_MICRO", "VL_MICRO"};
inline constexpr std::array<std::string_view, 6> kVatCategories = {
    "NORMAL", "INTERMEDIAIRE", "REDUIT", "PARTICULIER", "DOM_1_75", "DOM_1_05"};
inline constexpr std::array<std::string_view, 4> kMicroActivities = {"VENTE", "SERVICES_BIC", "LIBERAL_BNC",
                                                                     "LIBERAL_CIPAV"};
inline constexpr std::array<std::string_view, 3> kCfpCategories = {"ARTISAN", "COMMERCANT", "LIBERAL"};
// `ALL`, or the overseas periods of social contributions.
inline constexpr std::array<std::string_view, 4> kRatePeriods = {"ALL", "DOM_P1", "DOM_P2", "DOM_P3"};
inline constexpr std::array<std::string_view, 3> kVatAnswers = {"YES", "NO", "UNKNOWN"};
inline constexpr std::array<std::string_view, 2> kDeclarationRhythms = {"MENSUELLE", "TRIMESTRIELLE"};

inline constexpr std::string_view kGoods = "VENTE";

bool IsOneOf(std::span<const std::string_view> codes, std::string_view code);

// The activity codes a rate row of the tax may carry (none for an unknown tax).
std::span<const std::string_view> ActivityCodesOfTax(std::string_view tax);

// Wordings used in the labels of contribution rows: "vente de marchandises", "artisan"…
std::string_view MicroActivityWording(std::string_view activity);
std::string_view CfpCategoryWording(std::string_view category);
// "1re période", "2e période", "à partir de la 4e année".
std::string_view OverseasPeriodLabel(std::string_view period);

}  // namespace ardoxa::rules::taxes
