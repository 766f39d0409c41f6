// The organisation's yearly numbering of invoices: "F-", the year, "-", then
// at least four digits, one sequence shared by invoices and deposit invoices
// (credit notes have their own, "A-"). A number is taken inside the write
// transaction that issues the document, so a refused or failed issue rolls
// back and uses none, and two issues never share or skip one.
#pragma once

#include <string>

#include "clock/clock.h"
#include "store/database.h"

namespace ardoxa::invoices {

inline constexpr const char* kInvoiceSeries = "F";
inline constexpr const char* kCreditNoteSeries = "A";

// This year in the organisation's time zone: the year a starting number applies to.
int numbering_year(Connection& db, const std::string& organization_id, TimePoint now);
// Today "AAAA-MM-JJ" in the organisation's time zone.
std::string organization_today(Connection& db, const std::string& organization_id, TimePoint now);

// Whether the series has given a number in that year.
bool numbering_begun(Connection& db, const std::string& organization_id, const std::string& series, int year);

// The next number of the series in that year ("F-2026-0001"), recorded as given.
std::string take_number(Connection& db, const std::string& organization_id, const std::string& series,
                        int year);

}  // namespace ardoxa::invoices
