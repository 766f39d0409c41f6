/*
 * Chases overdue invoices with up to three reminder messages, each held as a row of
 * invoice_reminders tied to one action that carries the message. A background thread opens a write
 * transaction per pass; the pass picks candidate invoices by due date, takes back the waiting
 * reminders whose balance or state has moved, then prepares the step that has come due.
 * Withdrawing has to come before choosing a step, because a waiting reminder blocks the next one
 * and a withdrawn one no longer counts. The status shown to the owner is derived from the row and
 * its action at reading time, not stored.
 */
#include "domains/invoices/invoice_reminders.h"

#include <condition_variable>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>

#include "ardoxa/rules/amounts/money.h"
#include "ardoxa/rules/validation/calendar_date.h"
#include "clock/iso_time.h"
#include "crypto/random.h"
#include "domains/actions/actions_engine.h"
#include "domains/clients/client_store.h"
#include "domains/invoices/invoice_reading.h"
#include "domains/invoices/invoice_sending.h"
#include "domains/invoices/invoice_settlement.h"
#include "domains/invoices/invoice_states.h"
#include "domains/invoices/invoice_store.h"
#include "domains/invoices/invoice_view.h"
#include "http/api_error.h"

namespace ardoxa::invoices {

namespace {

using nlohmann::json;

constexpr std::chrono::seconds kPassEvery(2);
constexpr int kMostMissing = 100;

// One row of invoice_reminders. `withdrawn_at` outweighs whatever the action says, while
// `settled_at` only dates the end of a reminder that ran its course. The fields stand in the order
// of the SELECT below, which fills them by position.
struct Reminder {
  std::string id;
  std::string invoice_id;
  int step = 1;
  std::string action_id;
  std::string prepared_at;
  std::optional<std::string> withdrawn_at;
  std::optional<std::string> settled_at;
};

// The rows are copied out before returning because callers update the same table while walking the
// list.
std::vector<Reminder> reminders_of(Connection& db, const std::string& invoice_id) {
  Statement statement = db.prepare(
      "SELECT id, invoice_id, step, action_id, prepared_at, withdrawn_at, settled_at FROM invoice_reminders "
      "WHERE invoice_id = ? ORDER BY prepared_at, step");
  statement.bind_all(invoice_id);
  std::vector<Reminder> found;
  while (statement.step()) {
    found.push_back({statement.text(0), statement.text(1), static_cast<int>(statement.integer(2)),
                     statement.text(3), statement.text(4), statement.optional_text(5),
                     statement.optional_text(6)});
  }
  return found;
}

// An approved action still counts as waiting until it has run, so it can be withdrawn and it
// blocks the next step. A missing action is not waiting.
bool waiting(const std::optional<actions::Action>& action) {
  return action && (action->status == actions::kPendingApproval || action->status == actions::kApproved);
}

// The order of the tests matters: withdrawal is looked at first, so a withdrawn reminder reads
// ECARTEE whatever became of its action. What falls through to the end, approved actions included,
// reads A_VALIDER.
std::string status_of(const Reminder& reminder, const std::optional<actions::Action>& action) {
  if (reminder.withdrawn_at || !action) return "ECARTEE";
  if (action->status == actions::kDone) return "ENVOYEE";
  if (action->status == actions::kRejected) return "IGNOREE";
  if (action->status == actions::kFailed)
    return action->outcome == "INCERTAIN" ? "NON_CONFIRMEE" : "PAS_PARTIE";
  return "A_VALIDER";
}

// Takes a waiting reminder back: its action no longer leaves.
void withdraw(Connection& db, const std::string& organization_id, const Reminder& reminder, TimePoint now) {
  const auto action = actions::find(db, organization_id, reminder.action_id);
  if (action && action->status == actions::kApproved) actions::cancel(db, organization_id, action->id, now);
  // The action is read again because `action` still holds the status from before the cancellation;
  // it is rejected only if it is waiting now.
  if (waiting(actions::find(db, organization_id, reminder.action_id)))
    actions::reject(db, organization_id, reminder.action_id, now);
  db.prepare("UPDATE invoice_reminders SET withdrawn_at = ? WHERE id = ?")
      .bind_all(iso_utc(now), reminder.id)
      .run();
}

// What the pass knows of an invoice that may be reminded.
struct Overdue {
  bool remindable = false;  // EN_RETARD, 1 cent due or more, not stopped, client not anonymised
  long long balance_cents = 0;
  long long days_late = 0;
  std::optional<clients::Client> client;
};

// Works out whether an invoice can be reminded and for how much. A draft, a credit note or an
// invoice without a due date returns the defaults: not remindable, no client. The client is filled
// in even when the invoice is not remindable, so callers test both.
Overdue overdue_of(Connection& db, InvoiceReading& reading, const Invoice& invoice) {
  Overdue overdue;
  if (invoice.is_draft() || invoice.kind == kCreditNote || !invoice.due_on) return overdue;
  // The total comes from the figures frozen at issue, so a later change of VAT rates cannot shift
  // the balance and cause a withdrawal.
  const long long total = frozen_figures(invoice).totals.total_ttc_cents;
  const Settlement settlement = settlement_of(db, invoice);
  overdue.balance_cents = balance_cents(total, settlement);
  const auto state = payment_state(invoice, total, settlement, reading.today);
  if (invoice.client_id) overdue.client = clients::find(db, invoice.organization_id, *invoice.client_id);
  // `remindable` is true only with a client present, which lets the pass dereference `client` once
  // a step has been found.
  overdue.remindable = state == std::optional<std::string>("EN_RETARD") && overdue.balance_cents >= 1 &&
                       !reminders_stopped(db, invoice.id) && overdue.client && !overdue.client->anonymized();
  overdue.days_late = rules::DaysBetween(*invoice.due_on, reading.today);
  return overdue;
}

// The step due now, if the invoice is to be reminded and none is waiting.
std::optional<int> next_step(Connection& db, const Invoice& invoice, const Overdue& overdue) {
  if (!overdue.remindable) return std::nullopt;
  int last = 0;
  for (const Reminder& reminder : reminders_of(db, invoice.id)) {
    // A withdrawn reminder does not count, so its step can be prepared again. A rejected or failed
    // one does count, and the sequence moves on to the next step.
    if (reminder.withdrawn_at) continue;
    if (waiting(actions::find(db, invoice.organization_id, reminder.action_id))) return std::nullopt;
    last = std::max(last, reminder.step);
  }
  // `last` is both the highest step reached and the index of the next threshold. With step 1 done,
  // last = 1 and kReminderDays[1] = 15: at 14 days late nothing is due, at 15 step 2 is. An
  // invoice first seen 40 days late still begins at step 1. Testing last >= 3 first keeps the
  // index inside the array.
  if (last >= 3 || overdue.days_late < kReminderDays[last]) return std::nullopt;
  return last + 1;
}

std::string reminder_text(int step, const std::string& number, const std::string& balance,
                          const std::string& due, const std::optional<std::string>& company) {
  std::string text = "Bonjour,\n\n";
  if (step == 1) {
    text +=
        "Sauf erreur de notre part, la facture " + number + ", à régler avant le " + due +
        ", n'a pas encore été réglée : il reste " + balance +
        " à payer. Pourriez-vous nous faire parvenir votre règlement ?\n\nSi vous l'avez déjà envoyé, merci "
        "de ne pas tenir compte de ce message.";
  } else if (step == 2) {
    text += "Nous revenons vers vous au sujet de la facture " + number + " : son échéance du " + due +
            " est passée et il reste " + balance + " à payer. Merci de régler ce montant dès que possible.";
  } else {
    text += "Malgré nos précédents messages, la facture " + number + " reste impayée depuis le " + due +
            " : il reste " + balance +
            " à payer. Sans règlement de votre part, des pénalités de retard pourront s'appliquer.";
  }
  text += "\n\nLa facture est jointe à ce message.\n\nCordialement,";
  if (company) text += "\n" + *company;
  return text;
}

// Needs an invoice with a due date and a client with an e-mail address, as both are dereferenced
// here; the pass checks them beforehand. The wording and figures are fixed in the payload at this
// point, so a changed balance calls for a new reminder.
void prepare_reminder(Connection& db, InvoiceReading& reading, const Invoice& invoice, const Overdue& overdue,
                      int step, const std::string& pdf_sha256, TimePoint now) {
  const std::string number = invoice.number.value_or("");
  const std::string balance = rules::amounts::money_text(overdue.balance_cents);
  const auto name = client_name(db, invoice);
  // The size is in bytes, not characters, so accented letters in UTF-8 weigh more than one. A
  // longer name is left out of the message as null rather than cut.
  const bool name_fits = name && name->size() <= 100;
  const std::optional<std::string> company =
      reading.identity ? std::optional<std::string>(reading.identity->legal_name) : std::nullopt;
  const json payload = {
      {"invoiceId", invoice.id},
      {"invoiceNumber", number},
      {"step", step},
      {"pdfSha256", pdf_sha256},
      {"balanceCents", overdue.balance_cents},
      {"dueOn", *invoice.due_on},
      {"to", *overdue.client->email},
      {"toName", name_fits ? json(*name) : json(nullptr)},
      {"subject", (step == 1 ? std::string("Rappel : facture ") : std::string("Relance : facture ")) +
                      number + " à régler"},
      {"text", reminder_text(step, number, balance, short_date(*invoice.due_on), company)}};
  const actions::Action action =
      actions::prepare(db, invoice.organization_id, actions::kInvoiceReminder, payload, now);
  db.prepare(
        "INSERT INTO invoice_reminders (id, organization_id, invoice_id, step, action_id, prepared_at) "
        "VALUES "
        "(?, ?, ?, ?, ?, ?)")
      .bind_all(new_uuid(), invoice.organization_id, invoice.id, static_cast<long long>(step), action.id,
                iso_utc(now))
      .run();
}

// The issued invoices and deposits past their due date (in UTC, a day's margin for the time zones).
std::vector<std::pair<std::string, std::string>> overdue_candidates(
    Connection& db, TimePoint now, const std::optional<std::string>& organization) {
  // One day is added to the UTC date and the comparison is strict, so on 2024-03-10 UTC the
  // invoices due up to 2024-03-10 are kept. An organisation ahead of UTC may already be on the
  // 11th; overdue_of then decides with the local date.
  const std::string latest = rules::AddDays(iso_utc(now).substr(0, 10), 1);
  // Paid and stopped invoices are deliberately not filtered out here: the pass must still visit
  // them to withdraw a reminder left waiting. A null ?2 selects every organisation.
  Statement statement = db.prepare(
      "SELECT organization_id, id FROM invoices WHERE status = 'EMISE' AND kind <> 'AVOIR' AND due_on IS NOT "
      "NULL AND due_on < ?1 AND (?2 IS NULL OR organization_id = ?2) ORDER BY organization_id, due_on, id");
  statement.bind(1, latest).bind(2, organization);
  std::vector<std::pair<std::string, std::string>> found;
  while (statement.step()) found.emplace_back(statement.text(0), statement.text(1));
  return found;
}

// Waiting reminders of invoices no longer in the state they were prepared for.
void withdraw_outdated(Connection& db, InvoiceReading& reading, const Invoice& invoice, TimePoint now) {
  const Overdue overdue = overdue_of(db, reading, invoice);
  for (const Reminder& reminder : reminders_of(db, invoice.id)) {
    if (reminder.withdrawn_at) continue;
    const auto action = actions::find(db, invoice.organization_id, reminder.action_id);
    if (!waiting(action)) {
      // Dates the end of a reminder whose action was rejected, failed or done, unless
      // settle_reminder has already recorded the delivery's instant. The date is that of the pass
      // which notices it.
      if (!reminder.settled_at && action) {
        db.prepare("UPDATE invoice_reminders SET settled_at = ? WHERE id = ?")
            .bind_all(iso_utc(now), reminder.id)
            .run();
      }
      continue;
    }
    // The balance must match to the cent. A reminder prepared for 120000 cents is withdrawn after
    // a payment of 20000, and next_step can then offer the same step with 100000 in the same pass.
    const bool same =
        overdue.remindable && action->payload.at("balanceCents").get<long long>() == overdue.balance_cents;
    if (!same) withdraw(db, invoice.organization_id, reminder, now);
  }
}

class ReminderPasses : public BackgroundWork {
public:
  explicit ReminderPasses(Services& services) : services_(services) {
    thread_ = std::thread([this] { loop(); });
  }
  // The flag is set under the mutex so that the loop cannot miss it between testing it and going
  // to sleep. The join waits for a pass in progress to finish, so `services_` must outlive this
  // object.
  ~ReminderPasses() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

private:
  void loop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      // The lock is released during the pass so that the destructor can set the flag without
      // waiting for the database.
      lock.unlock();
      try {
        services_.database.write(
            [&](Connection& db) { return run_reminder_pass(db, services_.clock.now()); });
      } catch (const std::exception& error) {
        // The store was busy or failed: the next pass tries again.
        std::cerr << "relances des factures : " << error.what() << std::endl;
      }
      lock.lock();
      // The predicate ends the wait at once on stopping and ignores spurious wake-ups. The two
      // seconds run from the end of a pass, so passes never overlap.
      wake_.wait_for(lock, kPassEvery, [this] { return stopping_; });
    }
  }

  Services& services_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace

bool reminders_stopped(Connection& db, const std::string& invoice_id) {
  Statement statement = db.prepare("SELECT reminders_stopped FROM invoices WHERE id = ?");
  statement.bind_all(invoice_id);
  // An unknown invoice reads as not stopped.
  const bool stopped = statement.step() && statement.integer(0) != 0;
  while (statement.step()) {
  }
  return stopped;
}

json payment_reminders_json(Connection& db, const Invoice& invoice) {
  json list = json::array();
  for (const Reminder& reminder : reminders_of(db, invoice.id)) {
    const auto action = actions::find(db, invoice.organization_id, reminder.action_id);
    const std::string status = status_of(reminder, action);
    // The date goes with the status: withdrawal first, then settling, otherwise preparation. A
    // reminder just rejected shows its preparation date until a pass has settled it.
    std::string at = reminder.prepared_at;
    if (reminder.withdrawn_at)
      at = *reminder.withdrawn_at;
    else if (status != "A_VALIDER" && reminder.settled_at)
      at = *reminder.settled_at;
    list.push_back({{"step", reminder.step}, {"status", status}, {"at", at}});
  }
  return list;
}

void set_reminders_stopped(Connection& db, const std::string& organization_id, const std::string& invoice_id,
                           bool stopped, TimePoint now) {
  const auto invoice = find_invoice(db, organization_id, invoice_id);
  if (!invoice) throw not_found();
  if (invoice->is_draft() || invoice->kind == kCreditNote) throw conflict("PAS_UNE_FACTURE_EMISE");
  db.prepare("UPDATE invoices SET reminders_stopped = ? WHERE id = ?").bind_all(stopped, invoice->id).run();
  // Resuming prepares nothing here; the next pass finds the step that is due.
  if (!stopped) return;
  for (const Reminder& reminder : reminders_of(db, invoice->id)) {
    if (!reminder.withdrawn_at && waiting(actions::find(db, organization_id, reminder.action_id)))
      withdraw(db, organization_id, reminder, now);
  }
}

json reminders_missing_email(Connection& db, const std::string& organization_id, TimePoint now) {
  InvoiceReading reading(db, organization_id, now);
  json items = json::array();
  for (const auto& [organization, id] : overdue_candidates(db, now, organization_id)) {
    const auto invoice = find_invoice(db, organization_id, id);
    if (!invoice) continue;
    const Overdue overdue = overdue_of(db, reading, *invoice);
    // Lists only invoices for which a step is due now, so the missing address is the reason found
    // here; a client with an address is dropped before the reminders are queried.
    if (!overdue.client || overdue.client->email || !next_step(db, *invoice, overdue)) continue;
    items.push_back({{"invoiceId", invoice->id},
                     {"number", invoice->number.value_or("")},
                     {"clientId", overdue.client->id}});
    if (static_cast<int>(items.size()) >= kMostMissing) break;
  }
  return {{"items", items}};
}

void settle_reminder(Connection& db, const std::string& action_id, TimePoint at) {
  // Only an unsettled row is touched, so a second call keeps the first instant.
  db.prepare("UPDATE invoice_reminders SET settled_at = ? WHERE action_id = ? AND settled_at IS NULL")
      .bind_all(iso_utc(at), action_id)
      .run();
}

int run_reminder_pass(Connection& db, TimePoint now) {
  int prepared = 0;
  std::map<std::string, std::unique_ptr<InvoiceReading>> readings;
  for (const auto& [organization_id, id] : overdue_candidates(db, now, std::nullopt)) {
    // One reading per organisation is built on first use and shared by its invoices, so they are
    // all judged against the same day.
    auto& reading = readings[organization_id];
    if (!reading) reading = std::make_unique<InvoiceReading>(db, organization_id, now);
    const auto invoice = find_invoice(db, organization_id, id);
    if (!invoice) continue;
    withdraw_outdated(db, *reading, *invoice, now);
    const Overdue overdue = overdue_of(db, *reading, *invoice);
    const auto step = next_step(db, *invoice, overdue);
    if (!step || !overdue.client->email) continue;
    const auto pdf_sha256 = kept_pdf_sha256(db, invoice->id);
    // The message says the invoice is attached, so without a kept PDF nothing is prepared; the
    // next pass tries again.
    if (!pdf_sha256) continue;
    prepare_reminder(db, *reading, *invoice, overdue, *step, *pdf_sha256, now);
    ++prepared;
  }
  return prepared;
}

std::unique_ptr<BackgroundWork> start_reminder_passes(Services& services) {
  return std::make_unique<ReminderPasses>(services);
}

}  // namespace ardoxa::invoices
