/*
 * Builds a history of issued invoices for the demonstration company by calling the same functions
 * as the rest of the service, each with a past instant counted back from demo.now. The helpers
 * create, issue, pay and e-mail; seed_demo_followup chains them into one small story per invoice
 * and records the resulting ids in demo.ids. Within a story the instants must move forward: draft,
 * issue, then payment, credit note or e-mail. The clients must already be in demo.ids under
 * "client." names, or the lookup throws.
 */
#include "domains/invoices/demo_followup.h"

#include <chrono>

#include "clock/iso_time.h"
#include "crypto/random.h"
#include "domains/actions/actions_engine.h"
#include "domains/catalogue/catalogue_store.h"
#include "domains/invoices/credit_notes.h"
#include "domains/invoices/invoice_drafts.h"
#include "domains/invoices/invoice_from_quote.h"
#include "domains/invoices/invoice_issue.h"
#include "domains/invoices/invoice_numbering.h"
#include "domains/invoices/invoice_payments.h"
#include "domains/invoices/invoice_reading.h"
#include "domains/invoices/invoice_reminders.h"
#include "domains/invoices/invoice_sending.h"
#include "domains/invoices/invoice_settings.h"
#include "domains/invoices/invoice_store.h"
#include "domains/quotes/quote_outcomes.h"
#include "domains/quotes/quote_signing.h"
#include "domains/quotes/quote_store.h"
#include "domains/quotes/quote_sync.h"
#include "domains/quotes/quote_view.h"

namespace ardoxa::invoices {

namespace {

using std::chrono::hours;

// Counts whole periods of 24 hours, not calendar days, so the local hour can shift by one across a
// clock change. A larger number is further in the past.
TimePoint days_ago(const DemoCompany& demo, int days) { return demo.now - hours(24 * days); }

// Quantities are in thousandths and prices in cents before VAT: 6000 and 5500 mean six hours at
// 55.00. The line has no catalogue item, so it can never be returned to stock.
InvoiceLine free_line(const char* label, const char* unit, long long qty_milli, long long price_cents,
                      const char* nature = kService) {
  InvoiceLine line;
  line.id = new_uuid();
  line.label = label;
  line.unit = unit;
  line.qty_milli = qty_milli;
  line.unit_price_cents = price_cents;
  line.vat_category = "NORMAL";
  line.nature = nature;
  return line;
}

// Finds the item by its exact label and copies its price, unit and VAT category. Without a match
// it falls back to a free line at 100.00, which has no catalogue item: a credit note asking for
// its return to stock would be refused with RETOUR_IMPOSSIBLE.
InvoiceLine catalogue_line(Connection& db, const DemoCompany& demo, const std::string& label,
                           long long qty_milli) {
  for (const catalogue::Item& item : catalogue::list_items(db, demo.organization_id, false)) {
    if (item.fields.label != label) continue;
    InvoiceLine line = free_line("", "", qty_milli, item.fields.unit_price_cents);
    line.catalog_item_id = item.id;
    line.label = item.fields.label;
    line.unit = item.fields.unit;
    line.vat_category = item.fields.vat_category;
    line.nature = item.fields.kind == "ARTICLE" ? kGoods : kService;
    return line;
  }
  return free_line(label.c_str(), "PIECE", qty_milli, 10000, kGoods);
}

// Reads the stored draft back, because issue_invoice is given the draft's updated_at and its
// total. The figures are computed for the instant `at`, the same one the invoice is issued at, and
// not for demo.now. The id must be that of an existing draft of this company.
void issue_at(Connection& db, const DemoCompany& demo, const std::string& id, TimePoint at) {
  const auto draft = find_invoice(db, demo.organization_id, id);
  InvoiceReading reading(db, demo.organization_id, at);
  const InvoiceFigures figures = figures_of(db, reading, *draft);
  issue_invoice(db, demo.organization_id, id, {draft->updated_at, figures.totals.total_ttc_cents}, at);
}

// An invoice of these lines for the client, issued `days` days ago, its works done the day before.
std::string issued_days_ago(Connection& db, const DemoCompany& demo, const char* client, const char* site,
                            std::vector<InvoiceLine> lines, int days) {
  const TimePoint at = days_ago(demo, days);
  InvoiceInput input;
  input.client_id = demo.ids.at(std::string("client.") + client);
  input.site = site;
  input.operation_date = organization_today(db, demo.organization_id, at - hours(24));
  // With 30 days to pay, an invoice issued 40 days ago is ten days late, while one issued 25 days
  // ago still has five days to run.
  input.payment_days = 30;
  input.lines = std::move(lines);
  // The draft is created two hours before it is issued, so its history reads in order.
  const std::string id = create_invoice(db, demo.organization_id, input, at - hours(2));
  issue_at(db, demo, id, at);
  return id;
}

// Reads the frozen total, VAT included, so it is meant for an issued invoice. Paying this amount
// settles the invoice in full without writing the figure twice.
long long total_of(Connection& db, const DemoCompany& demo, const std::string& id) {
  return frozen_figures(*find_invoice(db, demo.organization_id, id)).totals.total_ttc_cents;
}

// `days` counts back from demo.now, not from the invoice's date: issued 25 days ago and paid at 12
// means paid 13 days after issue. The payment's date is the company's local day at that same
// instant.
void paid(Connection& db, const DemoCompany& demo, const std::string& id, const char* method, long long cents,
          int days) {
  const TimePoint at = days_ago(demo, days);
  record_payment(db, demo.organization_id, id,
                 {organization_today(db, demo.organization_id, at), method, cents}, at);
}

// A quote of these lines, signed and accepted by the client, as the quotes module does it.
std::string accepted_quote(Connection& db, const DemoCompany& demo, const char* client, const char* site,
                           long long deposit_bp, const std::vector<InvoiceLine>& lines, TimePoint at) {
  quotes::DraftSync sync;
  sync.input.client_id = demo.ids.at(std::string("client.") + client);
  sync.input.site = site;
  sync.input.validity_days = 30;
  sync.input.deposit_bp = deposit_bp;
  for (const InvoiceLine& line : lines) {
    sync.input.lines.push_back({line.catalog_item_id, line.label, line.unit, line.qty_milli,
                                line.unit_price_cents, line.vat_category});
  }
  sync.local_draft_id = new_uuid();
  // The quote is drafted two hours before `at`, signed at `at` and accepted four hours later, so
  // whatever is drawn from it must come after that.
  sync.edited_at = iso_utc(at - hours(2));
  const std::string id = quotes::create_or_repeat(db, demo.organization_id, sync, at - hours(2));
  const auto quote = quotes::find_quote(db, demo.organization_id, id);
  // Signing takes the quote's updated_at and total, so both are read from the stored quote, with
  // the figures computed for the signing instant.
  const quotes::QuoteFigures figures =
      quotes::stored_figures(*quote, quotes::quote_reading(db, demo.organization_id, at));
  quotes::sign_quote(db, demo.organization_id, id, {quote->updated_at, figures.total_ttc_cents}, at);
  quotes::accept_quote(db, demo.organization_id, id, at + hours(4));
  return id;
}

// The e-mail of the invoice as its sending form prepares it, approved and sent
// then (the demo's history: nothing leaves when the service starts).
void emailed(Connection& db, const DemoCompany& demo, const std::string& id, TimePoint at) {
  const nlohmann::json draft = invoice_email_draft(db, demo.organization_id, id, at);
  EmailRequest request;
  request.to = draft.at("to").get<std::string>();
  request.subject = draft.at("subject").get<std::string>();
  request.text = draft.at("text").get<std::string>();
  const nlohmann::json prepared = prepare_invoice_email(db, demo.organization_id, id, request, at);
  // Approval names the prepared action together with the hash of its content, both taken from the
  // answer of prepare_invoice_email.
  const actions::Action approved =
      actions::approve(db, demo.organization_id, prepared.at("actionId").get<std::string>(),
                       prepared.at("payloadSha256").get<std::string>(), at);
  // One second past the hold that follows an approval, so that the action can be claimed. If the
  // claim fails, the function returns and the action is not marked as done.
  const TimePoint sent_at = at + actions::kHold + std::chrono::seconds(1);
  if (!actions::execution::claim(db, approved.id, sent_at)) return;
  // Marked done as the executor does: the invoice records its last e-mail then.
  actions::execution::finish(db, approved, std::nullopt, sent_at);
}

}  // namespace

// The order matters in two places: the settings come before the invoices, and the reminder pass
// comes last. The services parameter is unnamed because nothing here uses it.
void seed_demo_followup(Connection& db, Services&, DemoCompany& demo) {
  // The current settings are loaded and only the penalty sentence is changed, so the others are
  // saved back as they were. The date, 59 days ago, is earlier than the oldest invoice below,
  // issued 40 days ago.
  InvoiceSettings settings = invoice_settings(db, demo.organization_id);
  settings.late_penalty_text =
      "Pénalités de retard : trois fois le taux d'intérêt légal, et indemnité forfaitaire de 40 € pour frais "
      "de recouvrement";
  save_invoice_settings(db, demo.organization_id, settings, days_ago(demo, 59));

  // Overdue: due ten days ago, its first reminder waiting for approval.
  const std::string overdue = issued_days_ago(
      db, demo, "chabert", "9 rue de la République, 69600 Oullins — fenêtre de la cuisine",
      {free_line("Réparation d'une fenêtre en bois, remplacement du jet d'eau", "FORFAIT", 1000, 24000),
       free_line("Déplacement", "FORFAIT", 1000, 3500)},
      40);
  demo.ids["invoice.overdue"] = overdue;

  // Paid by cheque, in full.
  const std::string paid_up =
      issued_days_ago(db, demo, "lefevre", "52 rue de Marseille, 69007 Lyon — boutique",
                      {free_line("Habillage du comptoir en chêne", "FORFAIT", 1000, 118000),
                       free_line("Main-d'œuvre menuiserie", "HEURE", 6000, 5500)},
                      25);
  // The total is asked for instead of written out: the lines come to 1,510.00 before VAT, and the
  // payment must cover the VAT as well.
  paid(db, demo, paid_up, "CHEQUE", total_of(db, demo, paid_up), 12);
  demo.ids["invoice.paid"] = paid_up;

  // Partly paid by transfer.
  const std::string partly = issued_days_ago(
      db, demo, "fourviere", "Les Terrasses de Fourvière, 69005 Lyon — hall B",
      {free_line("Remplacement de deux portes palières coupe-feu", "PIECE", 2000, 96000, kGoods),
       free_line("Pose des portes palières", "FORFAIT", 1000, 42000)},
      15);
  // 1,000.00 received against lines worth 2,340.00 before VAT, so a balance stays due.
  paid(db, demo, partly, "VIREMENT", 100000, 6);
  demo.ids["invoice.partly"] = partly;

  // Overpaid: 150 € received on 120 €.
  const std::string overpaid =
      issued_days_ago(db, demo, "perrin", "6 rue Paul-Pic, 69500 Bron",
                      {free_line("Ajustement de trois portes de placard", "FORFAIT", 1000, 10000)}, 9);
  paid(db, demo, overpaid, "ESPECES", 15000, 4);
  demo.ids["invoice.overpaid"] = overpaid;

  // A door and its fitting invoiced, then the door sent back: a credit note by lines returns it to stock.
  const std::string doors =
      issued_days_ago(db, demo, "jardin", "8 chemin des Mouilles, 69130 Écully — atelier",
                      {catalogue_line(db, demo, "Porte intérieure chêne 83 cm", 1000),
                       catalogue_line(db, demo, "Pose de porte intérieure", 1000),
                       free_line("Déplacement", "FORFAIT", 1000, 3500)},
                      11);
  // Read back for the ids of its lines, which the credit note request has to name.
  const Invoice doors_invoice = *find_invoice(db, demo.organization_id, doors);
  CreditNoteRequest by_line;
  by_line.mode = kCreditLines;
  // The door goes back to stock, so it must be an ARTICLE of the catalogue. The fitting is a
  // service and must stay at false, or the request would be refused. The travel line is not
  // credited, so the invoice keeps 35.00 before VAT and is not cancelled.
  by_line.lines = {{doors_invoice.lines[0].id, 1000, true}, {doors_invoice.lines[1].id, 1000, false}};
  by_line.reason = "Porte rendue : sens d'ouverture inversé";
  demo.ids["credit.doors"] = credit_note(db, demo.organization_id, doors, by_line, days_ago(demo, 7));
  demo.ids["invoice.doors"] = doors;

  // Invoiced by mistake, cancelled by a credit note.
  const std::string mistaken = issued_days_ago(db, demo, "jardin", "8 chemin des Mouilles, 69130 Écully",
                                               {free_line("Pose d'une pergola", "FORFAIT", 1000, 210000)}, 6);
  // The default mode is TOUT, which takes the whole remaining quantity of the only line and so
  // marks the invoice as cancelled.
  CreditNoteRequest whole;
  whole.reason = "Facture émise par erreur : chantier reporté";
  demo.ids["credit.mistaken"] = credit_note(db, demo.organization_id, mistaken, whole, days_ago(demo, 5));
  demo.ids["invoice.mistaken"] = mistaken;

  // A parquet with a 30 % deposit, paid, then deducted on the issued balance.
  const std::string parquet =
      accepted_quote(db, demo, "rousseau", "27 montée des Forts, 69004 Lyon — séjour", 3000,
                     {free_line("Parquet chêne massif posé collé", "M2", 32000, 8900, kGoods),
                      free_line("Ponçage et vitrification", "M2", 32000, 2400)},
                     days_ago(demo, 30));
  // The deposit is drawn a day after the quote was signed and accepted, and issued before the
  // balance is drawn from the same quote, so that it is there to be deducted. The quote's lines
  // come to 2,848.00 plus 768.00, or 3,616.00 before VAT.
  const std::string deposit = deposit_from_quote(db, demo.organization_id, parquet, days_ago(demo, 29));
  issue_at(db, demo, deposit, days_ago(demo, 29));
  paid(db, demo, deposit, "VIREMENT", total_of(db, demo, deposit), 26);
  const std::string balance = invoice_from_quote(db, demo.organization_id, parquet, days_ago(demo, 3));
  issue_at(db, demo, balance, days_ago(demo, 2));
  demo.ids["quote.parquet"] = parquet;
  demo.ids["invoice.parquet.deposit"] = deposit;
  demo.ids["invoice.parquet.balance"] = balance;

  // The balance sent to the client by e-mail.
  emailed(db, demo, balance, days_ago(demo, 2) + hours(1));

  // Run last and at the present instant, so that the pass sees the payments and credit notes
  // recorded above.
  run_reminder_pass(db, demo.now);
}

}  // namespace ardoxa::invoices
