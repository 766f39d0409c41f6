// What issuing an invoice takes out of stock: each line of a catalogue
// article leaves the stock, as a reserved exit (SORTIE_RESERVEE) for what the
// invoiced quote reserved, else as a direct exit (SORTIE_DIRECTE). A physical
// stock that would leave its bounds refuses the whole issue (409
// STOCK_HORS_BORNES), before anything moves.
#pragma once

#include "clock/clock.h"
#include "domains/invoices/invoice_record.h"
#include "store/database.h"

namespace ardoxa::invoices {

void take_out_of_stock(Connection& db, const Invoice& invoice, TimePoint now);

}  // namespace ardoxa::invoices
