// The starting number of the year's invoices (setCounterStart): an owner who
// invoiced with another tool earlier in the year gives the last number used,
// and the next "F-" number is that one + 1. It can be given again until the
// year's first invoice is issued; afterwards 409
// NUMEROTATION_DEJA_COMMENCEE. The year is this year in the organisation's
// time zone; each new year starts its own sequence, open again.
//
// Body, strictly: `lastNumber`, an integer from 0 to 999 999 (NUMERO_INVALIDE).
#pragma once

#include <string>

#include "clock/clock.h"
#include "http/json_body.h"
#include "store/database.h"

namespace ardoxa::invoices {

long long read_counter_start(JsonBody& body);

void set_counter_start(Connection& db, const std::string& organization_id, long long last_number,
                       TimePoint now);

}  // namespace ardoxa::invoices
