// Payment reminders of overdue invoices. A pass, run when the service starts
// and every two seconds on the service's clock (so /dev/clock moves it),
// prepares INVOICE_REMINDER actions, which wait for the owner's approval like
// every message (actions_engine.h):
//
// - for each issued invoice or deposit in EN_RETARD with at least 1 cent due,
//   reminders not stopped, whose client is not anonymised, has an e-mail
//   address and whose PDF is kept;
// - steps 1, 2 and 3 on the 3rd, 15th and 30th day after the due date
//   (kReminderDays), in order, one waiting at a time: a step is prepared once
//   its day has come and the previous step is no longer waiting;
// - a waiting reminder (awaiting approval, or approved and not run yet) whose
//   invoice changed (paid, credited, another balance, reminders stopped) is
//   withdrawn (ECARTEE) and its action rejected; the step is prepared again
//   when the invoice is due again. An approved reminder that reaches the
//   executor after its invoice changed is not sent (sending seam).
//
// An overdue invoice whose client has no address is listed by
// remindersMissingEmail; its reminder is prepared at the first pass after the
// address is added.
//
// The status of a reminder follows its action: A_VALIDER (waiting), ENVOYEE
// (done), IGNOREE (rejected by the owner), ECARTEE (withdrawn),
// PAS_PARTIE (failed), NON_CONFIRMEE (failed, delivery unconfirmed).
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/services.h"
#include "clock/clock.h"
#include "domains/domain_module.h"
#include "domains/invoices/invoice_record.h"
#include "store/database.h"

namespace ardoxa::invoices {

// Days after the due date on which steps 1, 2 and 3 are prepared.
inline constexpr int kReminderDays[3] = {3, 15, 30};

bool reminders_stopped(Connection& db, const std::string& invoice_id);

// `step`, `status`, `at` of each reminder of the invoice, oldest first.
nlohmann::json payment_reminders_json(Connection& db, const Invoice& invoice);

// setRemindersStopped: 404 for an unknown invoice, 409 PAS_UNE_FACTURE_EMISE
// for a draft or a credit note. Stopping withdraws a waiting reminder.
void set_reminders_stopped(Connection& db, const std::string& organization_id, const std::string& invoice_id,
                           bool stopped, TimePoint now);

// remindersMissingEmail: `items` (invoiceId, number, clientId), at most 100.
nlohmann::json reminders_missing_email(Connection& db, const std::string& organization_id, TimePoint now);

// A delivered reminder is settled at the delivery's instant.
void settle_reminder(Connection& db, const std::string& action_id, TimePoint at);

// One pass over every organisation, in the caller's write transaction; how
// many reminders it prepared.
int run_reminder_pass(Connection& db, TimePoint now);

std::unique_ptr<BackgroundWork> start_reminder_passes(Services& services);

}  // namespace ardoxa::invoices
