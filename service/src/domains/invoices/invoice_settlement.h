// What was paid and credited against an issued invoice, read from its
// payments (those not cancelled) and its credit notes; the figures of
// invoice_states.h for every answer that shows a state or a balance.
#pragma once

#include "domains/invoices/invoice_record.h"
#include "domains/invoices/invoice_states.h"
#include "store/database.h"

namespace ardoxa::invoices {

Settlement settlement_of(Connection& db, const Invoice& invoice);

}  // namespace ardoxa::invoices
