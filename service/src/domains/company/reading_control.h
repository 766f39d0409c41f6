// Development control of the stand-in invoice reading: DISPONIBLE (reads),
// BUDGET (answers that the assistant's monthly budget is used up) or
// INDISPONIBLE (the reading is not offered: `memoryImport` false, and a call
// answers INDISPONIBLE). Set with POST /dev/invoice-reading.
#pragma once

#include <string>

#include "store/database.h"

namespace ardoxa::company {

std::string invoice_reading_state(Connection& db);
void set_invoice_reading_state(Connection& db, const std::string& state);

}  // namespace ardoxa::company
