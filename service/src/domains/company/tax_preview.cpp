/*
 * Selects the tax rates to show for a set of answers, or gives one reason why none can be shown.
 * The guards run first and return with an empty list; after them, rows are added for the
 * micro-enterprise taxes and then for VAT. The overseas period is worked out from calendar dates
 * and picks the contribution row. The Corsica flag is passed through to the JSON without affecting
 * the choice.
 */
#include "domains/company/tax_preview.h"

#include "ardoxa/rules/taxes/reference_rates.h"
#include "ardoxa/rules/validation/calendar_date.h"
#include "domains/company/vat_rates.h"

namespace ardoxa::company {
namespace {

namespace taxes = rules::taxes;

bool rates_held(std::string_view territory) { return !vat_rates_of(territory).empty(); }

// The reference row of a tax, code and period in the territory, with its rate.
std::optional<RateRow> reference_row(std::string_view tax, std::string_view territory, std::string_view code,
                                     std::string_view period) {
  for (const taxes::ReferenceRateRow& row : taxes::ReferenceRates()) {
    // A row that matches but holds no rate is passed over, so the dereference below is valid.
    if (row.tax == tax && row.territory == territory && row.activity_type == code && row.period == period &&
        row.rate_bp) {
      return RateRow{row.tax,         row.activity_type, row.period,    *row.rate_bp, row.effective_from,
                     row.verified_on, row.label,         row.source_url};
    }
  }
  return std::nullopt;
}

// A lookup that found nothing adds nothing, and the preview goes on with the other rows.
void add(std::vector<RateRow>& rows, std::optional<RateRow> row) {
  if (row) rows.push_back(std::move(*row));
}

}  // namespace

std::string overseas_period(std::string_view start, std::string_view today) {
  const auto from = rules::ReadCalendarDate(start);
  const auto on = rules::ReadCalendarDate(today);
  if (!from || !on) return "DOM_P1";
  int years = on->year - from->year;
  // A year counts only once its anniversary is reached. A start on 2023-06-15 seen on 2025-06-14
  // gives 2 - 1 = 1, so DOM_P1; one day later it gives 2, so DOM_P2.
  if (on->month < from->month || (on->month == from->month && on->day < from->day)) --years;
  if (years < 2) return "DOM_P1";
  if (years < 3) return "DOM_P2";
  return "DOM_P3";
}

TaxPreview preview_taxes(const TaxAnswers& answers, std::string_view today, bool is_corsica) {
  TaxPreview preview;
  preview.is_corsica = is_corsica;
  const std::string& territory = answers.territory;
  if (answers.charges_vat == "UNKNOWN") {
    preview.reason = "VAT_UNKNOWN";
    return preview;
  }
  if (!rates_held(territory)) {
    preview.reason = "NO_RATES_FOR_TERRITORY";
    return preview;
  }
  // overseas_period falls back to DOM_P1 when it cannot read the start, so the date is demanded
  // here rather than letting a period be assumed.
  if (answers.is_micro && territory == "REUNION" && !answers.activity_start) {
    preview.reason = "ACTIVITY_START_REQUIRED";
    return preview;
  }
  if (answers.is_micro) {
    std::vector<std::string> activities;
    if (answers.micro_activity) activities.push_back(*answers.micro_activity);
    if (answers.second_micro_activity) activities.push_back(*answers.second_micro_activity);
    for (const std::string& activity : activities) {
      const std::string period = taxes::UsesOverseasPeriods("URSSAF_MICRO", territory)
                                     ? overseas_period(answers.activity_start.value_or(""), today)
                                     : "ALL";
      add(preview.rates, reference_row("URSSAF_MICRO", territory, activity, period));
    }
    if (answers.cfp_category)
      add(preview.rates, reference_row("CFP_MICRO", territory, *answers.cfp_category, "ALL"));
    // An option left unanswered counts as not chosen.
    if (answers.vl_option.value_or(false)) {
      for (const std::string& activity : activities) {
        add(preview.rates, reference_row("VL_MICRO", territory, activity, "ALL"));
      }
    }
  }
  // This stands outside the micro branch, so VAT rates are listed for other companies too.
  if (answers.charges_vat == "YES") {
    for (const VatRate& rate : vat_rates_of(territory)) preview.rates.push_back(rate_row_of(rate));
  }
  return preview;
}

nlohmann::json to_json(const TaxPreview& preview) {
  if (preview.reason) {
    return {{"status", "CANNOT_CONFIRM"}, {"reason", *preview.reason}, {"isCorsica", preview.is_corsica}};
  }
  return {{"status", "OK"}, {"rates", to_json(preview.rates)}, {"isCorsica", preview.is_corsica}};
}

}  // namespace ardoxa::company
