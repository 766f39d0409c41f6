// The home's A_FACTURER cards: one per finished mission whose accepted quote
// has no invoice yet, leading to the invoice drafted from that quote.
#pragma once

#include "domains/home/home_seam.h"

namespace ardoxa::missions {

void add_missions_to_invoice(Connection& db, const home::HomeScope& scope, home::HomeSources& sources);

}  // namespace ardoxa::missions
