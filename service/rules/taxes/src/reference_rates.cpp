/*
 * Holds contribution rates in constant tables and expands them into full rows carrying codes,
 * dates, label and source. Build runs once, on the first call to ReferenceRates, and later callers
 * share its result. ReferenceRatesOf copies the rows of one territory out of that shared list, so
 * the order set by the loops in Build carries through to both.
 */
#include "ardoxa/rules/taxes/reference_rates.h"

#include <array>
#include <cstdint>
#include <string>

#include "ardoxa/rules/taxes/official_sources.h"
#include "ardoxa/rules/taxes/tax_codes.h"

namespace ardoxa::rules::taxes {
namespace {

constexpr std::string_view kContributions = "Cotisations sociales";
constexpr std::string_view kTraining = "Formation professionnelle";
constexpr std::string_view kIncomeTax = "Impôt payé avec les cotisations";

struct ActivityRate {
  std::string_view code;
  // In hundredths of a percent: 1230 means 12.30 %.
  std::int64_t rate_bp;
};

struct OverseasRates {
  std::string_view activity;
  std::array<std::int64_t, 3> by_period;  // DOM_P1, DOM_P2, DOM_P3
};

constexpr std::array<ActivityRate, 4> kMainlandContributions = {
    {{"VENTE", 1230}, {"SERVICES_BIC", 2120}, {"LIBERAL_BNC", 2560}, {"LIBERAL_CIPAV", 2320}}};

constexpr std::array<OverseasRates, 4> kReunionContributions = {{
    {"VENTE", {210, 620, 820}},
    {"SERVICES_BIC", {360, 1060, 1420}},
    {"LIBERAL_BNC", {430, 1280, 1710}},
    {"LIBERAL_CIPAV", {780, 1160, 1550}},
}};

constexpr std::array<ActivityRate, 3> kTrainingRates = {
    {{"ARTISAN", 30}, {"COMMERCANT", 10}, {"LIBERAL", 20}}};

constexpr std::array<ActivityRate, 4> kIncomeTaxRates = {
    {{"VENTE", 100}, {"SERVICES_BIC", 170}, {"LIBERAL_BNC", 220}, {"LIBERAL_CIPAV", 220}}};

// Matched by index with OverseasRates::by_period, so both must keep the same order and the same
// length of three.
constexpr std::array<std::string_view, 3> kOverseasPeriods = {"DOM_P1", "DOM_P2", "DOM_P3"};
constexpr std::array<std::string_view, 2> kTrainingAndIncomeTaxTerritories = {"FR_METRO", "REUNION"};

std::string Label(std::string_view prefix, std::string_view wording) {
  return std::string(prefix) + " — " + std::string(wording);
}

// The values are passed by position, so their order must follow that of the row type. Each view is
// copied into a string, which lets rows outlive the arguments.
ReferenceRateRow Row(std::string_view tax, std::string_view territory, std::string_view activity,
                     std::string_view period, std::int64_t rate_bp, std::string label,
                     std::string_view source) {
  return {std::string(tax),
          std::string(territory),
          std::string(activity),
          std::string(period),
          rate_bp,
          std::string(kReferenceEffectiveFrom),
          std::string(kReferenceVerifiedOn),
          std::move(label),
          std::string(source)};
}

std::vector<ReferenceRateRow> Build() {
  std::vector<ReferenceRateRow> rows;
  for (const auto& [activity, rate] : kMainlandContributions) {
    rows.push_back(Row("URSSAF_MICRO", "FR_METRO", activity, "ALL", rate,
                       Label(kContributions, MicroActivityWording(activity)), kMainlandContributionsSource));
  }
  // Four activities over three periods give 12 rows. VENTE yields 210, 620 and 820 for DOM_P1,
  // DOM_P2 and DOM_P3, and the period wording at the end of each label tells them apart.
  for (const auto& [activity, rates] : kReunionContributions) {
    for (std::size_t i = 0; i < kOverseasPeriods.size(); ++i) {
      rows.push_back(Row("URSSAF_MICRO", "REUNION", activity, kOverseasPeriods[i], rates[i],
                         Label(kContributions, MicroActivityWording(activity)) + ", " +
                             std::string(OverseasPeriodLabel(kOverseasPeriods[i])),
                         kOverseasContributionsSource));
    }
  }
  // Territory is the outer loop, so the 3 training and 4 income-tax rows of FR_METRO come before
  // the 7 of REUNION. With the 4 and 12 rows above, the table holds 30.
  for (const std::string_view territory : kTrainingAndIncomeTaxTerritories) {
    for (const auto& [category, rate] : kTrainingRates) {
      rows.push_back(Row("CFP_MICRO", territory, category, "ALL", rate,
                         Label(kTraining, CfpCategoryWording(category)), kTrainingContributionSource));
    }
    for (const auto& [activity, rate] : kIncomeTaxRates) {
      rows.push_back(Row("VL_MICRO", territory, activity, "ALL", rate,
                         Label(kIncomeTax, MicroActivityWording(activity)), kIncomeTaxOptionSource));
    }
  }
  return rows;
}

}  // namespace

const std::vector<ReferenceRateRow>& ReferenceRates() {
  // Initialised on first use, once even with concurrent callers; the returned reference stays
  // valid until static objects are destroyed at exit.
  static const std::vector<ReferenceRateRow> rows = Build();
  return rows;
}

std::vector<ReferenceRateRow> ReferenceRatesOf(std::string_view territory) {
  std::vector<ReferenceRateRow> rows;
  for (const ReferenceRateRow& row : ReferenceRates()) {
    // A territory without rows gives an empty vector, not an error.
    if (row.territory == territory) rows.push_back(row);
  }
  return rows;
}

}  // namespace ardoxa::rules::taxes
