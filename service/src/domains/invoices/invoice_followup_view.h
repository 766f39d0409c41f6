// What an issued invoice's record and summary show of its follow-up: the
// payments, the credit notes, the reason a credit note prints, the last
// e-mail, the payment reminders and whether they are stopped.
#pragma once

#include <nlohmann/json.hpp>

#include "domains/invoices/invoice_record.h"
#include "store/database.h"

namespace ardoxa::invoices {

// Sets `payments`, `creditNotes`, `reason`, `lastEmail` (`to`, `at`) or null,
// `paymentReminders` (`step`, `status`, `at`) and `remindersStopped`.
void add_followup(Connection& db, const Invoice& invoice, nlohmann::json& record);
// A summary's `paidOn`: the latest payment's date once nothing is left to pay, else null.
nlohmann::json summary_paid_on(Connection& db, const Invoice& invoice);

}  // namespace ardoxa::invoices
