// The VAT rates the service holds, by category, for the territories whose
// rates it knows (mainland France and La Réunion): the rows of tax `TVA`.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "ardoxa/rules/taxes/rate_rows.h"

namespace ardoxa::company {

struct VatRate {
  std::string_view territory;
  std::string_view category;
  std::int64_t rate_bp;
  // How the category is offered on lines and catalogue items ("Taux normal").
  std::string_view option_label;
  // The label of its rate row ("Taux normal : la plupart des ventes…").
  std::string_view row_label;
  std::string_view effective_from;
  std::string_view verified_on;
  std::string_view source_url;
};

// The territory's rates in the order of the categories; none for a
// territory whose rates are not held.
std::vector<VatRate> vat_rates_of(std::string_view territory);

// The option label of a category ("" for an unknown one).
std::string_view vat_option_label(std::string_view category);

rules::taxes::RateRow rate_row_of(const VatRate& rate);

}  // namespace ardoxa::company
