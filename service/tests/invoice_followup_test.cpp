// Issued invoices on the development service: payments and the states they
// give, credit notes and their exact closing, stock returns, corrections
// taking the payments, the starting number and the yearly sequences, the
// e-mail action, payment reminders on the service clock, the e-invoicing
// check, bad bodies and isolation.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <thread>

#include "crypto/digest.h"
#include "domains/invoices/invoice_reminders.h"
#include "invoice_fixtures.h"
#include "seed/demo_company.h"

namespace ardoxa::testing {
namespace {

// In seconds, the unit /dev/clock takes.
constexpr long long kDay = 24 * 60 * 60;

// The text pdftotext reads from PDF bytes.
std::string pdf_text(const std::string& pdf) {
  // The bytes go through a temporary file named after their hash, so different PDFs do not share a
  // file. The stream is a temporary object, closed at the end of its statement, so the file is
  // fully written before pdftotext opens it.
  const auto file = std::filesystem::temp_directory_path() /
                    ("ardoxa-credit-note-" + std::to_string(std::hash<std::string>{}(pdf)) + ".pdf");
  std::ofstream(file, std::ios::binary) << pdf;
  // The final dash makes pdftotext write to its standard output, which the pipe reads. If the
  // command gives nothing, the text stays empty and the caller's searches fail.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(("pdftotext '" + file.string() + "' -").c_str(), "r"),
                                             pclose);
  std::string text;
  std::array<char, 4096> buffer{};
  size_t read = 0;
  while (pipe && (read = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
    text.append(buffer.data(), read);
  // Closing the pipe waits for pdftotext to end, so the file is removed only once nobody reads it.
  pipe.reset();
  std::filesystem::remove(file);
  return text;
}

// Adds to the invoice company the actions that follow issuing: payments, credit notes, clock moves
// and reminder passes. Most helpers return the raw answer, so that a test can check either the
// success or the error code.
class InvoiceFollowUp : public InvoiceCompany {
protected:
  // An invoice issued today for the client, of these lines; its record.
  json issued(json lines, const std::string& client = "") {
    // Goes through both real steps, draft then issue, so the invoice has a number and frozen
    // values like any other. An empty client id means the fixture's client.
    const json draft = created(invoice_input(std::move(lines), client.empty() ? client_ : client));
    const Answer answer = issue(draft["id"]);
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.data();
  }
  // 2 × 45,00 € at 20 %: 108,00 € including VAT.
  json plain_invoice(const std::string& client = "") { return issued(json::array({invoice_line()}), client); }

  // The payment date is fixed; tests vary the amount, in cents, and sometimes the method.
  Answer pay(const std::string& id, long long cents, const std::string& method = "VIREMENT") const {
    return call("POST", "/invoices/" + id + "/payments",
                json{{"paidOn", "2026-12-01"}, {"method", method}, {"amountCents", cents}});
  }
  Answer cancel_payment(const std::string& id, const std::string& payment) const {
    return call("POST", "/invoices/" + id + "/payments/" + payment + "/cancel", json::object());
  }
  Answer credit(const std::string& id, const json& body) const {
    return call("POST", "/invoices/" + id + "/credit-notes", body);
  }
  // Here one backToStock flag covers the whole credit note, whereas credit_lines carries the flag
  // on each line.
  Answer credit_all(const std::string& id, bool back_to_stock = false) const {
    return credit(id, json{{"mode", "TOUT"}, {"backToStock", back_to_stock}, {"reason", nullptr}});
  }
  Answer credit_lines(const std::string& id, json lines, const json& reason = nullptr) const {
    return credit(id, json{{"mode", "LIGNES"}, {"lines", std::move(lines)}, {"reason", reason}});
  }
  // Moves the service clock; the owner signs in again (sessions end after a while).
  void advance(long long seconds) {
    // Replacing owner_ is enough for the later calls, since call() reads it each time. A token
    // copied by a test before the move is not renewed. A failed ASSERT leaves this helper only,
    // not the test that called it.
    ASSERT_EQ(service_.call("POST", "/dev/clock", json{{"advanceSeconds", seconds}}).status, 200);
    owner_ = service_.sign_in("owner@factures.fr");
  }
  json client_record(const std::string& id) const { return get("/clients/" + id + "/overview")["client"]; }
  // Until invoices keep their PDF at issuing in every build, a test gives one its file.
  void keep_pdf(const std::string& id) {
    // The bytes are only a marker, not a readable PDF, and the digest is computed from the same
    // string so that the two columns agree. The IS NULL condition leaves alone a file already kept
    // at issuing.
    const std::string pdf = "%PDF-1.4 facture " + id;
    service_.app().database().write([&](Connection& db) {
      db.prepare("UPDATE invoices SET pdf = ?, pdf_sha256 = ? WHERE id = ? AND pdf IS NULL")
          .bind_all(pdf, sha256_hex(pdf), id)
          .run();
    });
  }
  int reminder_pass() {
    // Runs one pass at the service clock's time, so advance() decides what is late. The tests look
    // at the reminders rather than at the returned count, because a background pass may have done
    // the work first.
    return service_.app().database().write(
        [&](Connection& db) { return invoices::run_reminder_pass(db, service_.app().clock().now()); });
  }
  std::string add_client_with_email(const std::string& name, const std::string& email) {
    const std::string id = add_client(name);
    json client = client_record(id);
    // The right-hand side is built completely before the assignment, so the address fields are
    // still read from the old record while the variable is being replaced.
    client = {{"name", name},
              {"email", email},
              {"phone", nullptr},
              {"addressLine1", client["addressLine1"]},
              {"addressLine2", nullptr},
              {"postalCode", client["postalCode"]},
              {"city", client["city"]},
              {"kind", client["kind"]},
              {"siren", nullptr},
              {"country", "FR"}};
    const Answer saved = call("PUT", "/clients/" + id, client);
    // Accepts any 2xx status.
    EXPECT_EQ(saved.status / 100, 2) << saved.body;
    return id;
  }
  json actions_of(const std::string& kind) const {
    json found = json::array();
    // Kept in a named value: looping directly over a part of the temporary answer would leave the
    // loop with a dangling reference.
    const json all = get("/actions");
    for (const json& action : all["toApprove"]) {
      if (action["kind"] == kind) found.push_back(action);
    }
    return found;
  }
  // Physical stock in thousandths, which can be negative when more was sold than received. The -1
  // for an item not found cannot be confused with the whole pieces used here, which are multiples
  // of 1000.
  long long stock_of(const std::string& item) const {
    const json catalog = get("/catalog");
    for (const json& found : catalog["items"]) {
      if (found["id"] == item) return found["stock"]["physicalMilli"];
    }
    return -1;
  }
  // The year of the service's numbering rather than of the machine. It is a JSON number, so dump()
  // gives bare digits that can be placed in an expected invoice number.
  std::string year() const { return get("/invoice-settings")["counterYear"].dump(); }
};

// Each case pays a new 108.00 € invoice, cancels at most one payment and then reads the result
// both in the record and in the list. The sign of the balance decides the state of an invoice not
// yet late: positive is to pay, zero is paid, negative is to refund.
TEST_F(InvoiceFollowUp, PaymentsGiveTheBalanceAndTheState) {
  struct Case {
    const char* name;
    std::vector<long long> payments;
    // Index into payments, in the order they were made.
    int cancelled = -1;  // the payment cancelled, if any
    long long balance;
    const char* state;
    bool paid_on;
  };
  // The balance is 10800 less the payments still standing: 5000 and 5800 leave 0, 15000 leaves
  // -4200. With two payments of 10800 and the first cancelled, one counts and the balance is again
  // 0.
  const std::vector<Case> cases = {
      {"nothing paid", {}, -1, 10800, "A_PAYER", false},
      {"partly paid", {5000}, -1, 5800, "A_PAYER", false},
      {"paid in two", {5000, 5800}, -1, 0, "PAYEE", true},
      {"overpaid: 150 € on 108 €", {15000}, -1, -4200, "A_REMBOURSER", true},
      {"a cancelled payment counts for nothing", {10800}, 0, 10800, "A_PAYER", false},
      {"cancelled then paid again", {10800, 10800}, 0, 0, "PAYEE", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string id = plain_invoice()["id"];
    json record;
    for (long long cents : c.payments) {
      const Answer paid = pay(id, cents, "CHEQUE");
      ASSERT_EQ(paid.status, 200) << paid.body;
      record = paid.data();
    }
    if (c.cancelled >= 0) {
      const std::string payment = invoice(id)["payments"][c.cancelled]["id"];
      const Answer cancelled = cancel_payment(id, payment);
      ASSERT_EQ(cancelled.status, 200) << cancelled.body;
      // Cancelling twice is refused, so a repeated request cannot change the balance again.
      EXPECT_EQ(cancel_payment(id, payment).error(), "PAIEMENT_DEJA_ANNULE");
    }
    record = invoice(id);
    EXPECT_EQ(record["balanceCents"], c.balance);
    EXPECT_EQ(record["state"], c.state);
    EXPECT_EQ(record["payments"].size(), c.payments.size()) << "a cancelled payment stays listed";
    if (c.cancelled >= 0) {
      EXPECT_EQ(record["payments"][c.cancelled]["cancelled"], true);
    }
    if (!record["payments"].empty()) {
      EXPECT_EQ(record["payments"][0]["method"], "CHEQUE");
    }
    for (const json& summary : list()) {
      // The invoices of the earlier cases are in the same list, so the others are skipped.
      if (summary["id"] != id) continue;
      EXPECT_EQ(summary["state"], c.state);
      // The paid date appears once the balance is zero or below, so an overpaid invoice has one
      // too, and it goes away with the cancelled payment.
      EXPECT_EQ(summary["paidOn"].is_string(), c.paid_on);
    }
  }
}

// Covers the two kinds of document that take no payment, a draft and a credit note, then payments
// looked up under the wrong invoice or with an unknown id.
TEST_F(InvoiceFollowUp, PaymentsAreForIssuedInvoicesOnly) {
  const json draft = created(invoice_input(json::array({invoice_line()}), client_));
  EXPECT_EQ(pay(draft["id"], 100).error(), "PAS_UNE_FACTURE_EMISE");
  const json first = plain_invoice();
  const json second = plain_invoice();
  const std::string credit_note = credit_all(first["id"]).data()["id"];
  EXPECT_EQ(pay(credit_note, 100).error(), "PAS_UNE_FACTURE_EMISE");
  const std::string payment = pay(second["id"], 100).data()["payments"][0]["id"];
  // The payment exists, but on the second invoice: the lookup goes by invoice and payment
  // together, so it answers as for an unknown id.
  EXPECT_EQ(cancel_payment(first["id"], payment).error(), "PAIEMENT_INTROUVABLE") << "another invoice's";
  EXPECT_EQ(cancel_payment(second["id"], "2c1d2e3f-4a5b-4c6d-8e7f-000000000001").error(),
            "PAIEMENT_INTROUVABLE");
  EXPECT_EQ(pay("2c1d2e3f-4a5b-4c6d-8e7f-000000000001", 100).status, 404);
}

TEST_F(InvoiceFollowUp, AnInvoiceIsOverdueOnceItsDueDateHasPassed) {
  const std::string id = plain_invoice()["id"];
  EXPECT_EQ(invoice(id)["state"], "A_PAYER");
  // Payment is due in 30 days, so 31 days after issuing the due date is one day past.
  advance(31 * kDay);
  EXPECT_EQ(invoice(id)["state"], "EN_RETARD");
  ASSERT_EQ(pay(id, 10800).status, 200);
  // A settled balance wins over lateness: the due date is still past, but nothing is due any more.
  EXPECT_EQ(invoice(id)["state"], "PAYEE");
}

// Each row breaks one thing in an otherwise usable request, so the expected code points to that
// one check. The end of the test then verifies that the refusals left no trace.
TEST_F(InvoiceFollowUp, BadBodiesAreRefusedAndNothingIsStored) {
  const json issued_invoice = plain_invoice();
  const std::string id = issued_invoice["id"];
  const std::string line = issued_invoice["lines"][0]["id"];
  // A real line id, but of a second invoice: this separates a line that belongs elsewhere from one
  // that does not exist.
  const std::string foreign_line = plain_invoice()["lines"][0]["id"];
  const json good_payment = {{"paidOn", "2026-12-01"}, {"method", "VIREMENT"}, {"amountCents", 100}};
  // Changes one key of a valid payment. A discarded value means removing the key, since null is
  // itself a value a test may want to send.
  auto payment_with = [&](const char* key, const json& value) {
    json body = good_payment;
    if (value.is_discarded())
      body.erase(key);
    else
      body[key] = value;
    return body;
  };
  // The marker for removal understood by payment_with; it is never sent.
  const json discarded = json(json::value_t::discarded);
  auto line_of = [](const std::string& line_id, const json& qty, const json& back = false) {
    return json{{"lineId", line_id}, {"qtyMilli", qty}, {"backToStock", back}};
  };
  const json good_email = {
      {"to", "client@exemple.fr"}, {"subject", "Facture"}, {"text", "Bonjour"}, {"saveEmailOnClient", false}};
  auto email_with = [&](const char* key, const json& value) {
    json body = good_email;
    body[key] = value;
    return body;
  };
  struct Case {
    const char* name;
    std::string path;
    json body;
    const char* code;
  };
  const std::string invoices = "/invoices/" + id;
  // Limits are tested just past the edge: 10'000'000'001 cents is one above the highest amount,
  // 1'000'000 is the first number of 7 digits, and 301 characters is one more than a reason may
  // have.
  const std::vector<Case> cases = {
      {"payment without date", invoices + "/payments", payment_with("paidOn", discarded), "DATE_INVALIDE"},
      {"payment on 31 February", invoices + "/payments", payment_with("paidOn", "2026-02-31"),
       "DATE_INVALIDE"},
      {"unknown method", invoices + "/payments", payment_with("method", "BITCOIN"), "MOYEN_INVALIDE"},
      {"zero", invoices + "/payments", payment_with("amountCents", 0), "MONTANT_INVALIDE"},
      {"above 10^10", invoices + "/payments", payment_with("amountCents", 10'000'000'001LL),
       "MONTANT_INVALIDE"},
      {"amount as text", invoices + "/payments", payment_with("amountCents", "100"), "TYPE_INVALIDE"},
      {"unknown field", invoices + "/payments", payment_with("note", "x"), "CHAMP_INCONNU"},
      {"unknown mode", invoices + "/credit-notes", {{"mode", "MOITIE"}}, "MODE_INVALIDE"},
      {"no lines",
       invoices + "/credit-notes",
       {{"mode", "LIGNES"}, {"lines", json::array()}},
       "LIGNES_INVALIDES"},
      {"a line twice",
       invoices + "/credit-notes",
       {{"mode", "LIGNES"}, {"lines", {line_of(line, 100), line_of(line, 100)}}},
       "LIGNES_INVALIDES"},
      {"a quantity of 0",
       invoices + "/credit-notes",
       {{"mode", "LIGNES"}, {"lines", {line_of(line, 0)}}},
       "QUANTITE_INVALIDE"},
      {"a line of another invoice",
       invoices + "/credit-notes",
       {{"mode", "LIGNES"}, {"lines", {line_of(foreign_line, 100)}}},
       "LIGNE_INVALIDE"},
      {"a stock return on a service",
       invoices + "/credit-notes",
       {{"mode", "LIGNES"}, {"lines", {line_of(line, 100, true)}}},
       "RETOUR_IMPOSSIBLE"},
      {"a reason of 301 characters",
       invoices + "/credit-notes",
       {{"mode", "TOUT"}, {"reason", std::string(301, 'a')}},
       "MOTIF_INVALIDE"},
      {"a reason on two lines",
       invoices + "/credit-notes",
       {{"mode", "TOUT"}, {"reason", "a\nb"}},
       "MOTIF_INVALIDE"},
      {"lines with TOUT",
       invoices + "/credit-notes",
       {{"mode", "TOUT"}, {"lines", json::array()}},
       "CHAMP_INCONNU"},
      {"an address that is not one", invoices + "/email", email_with("to", "client"),
       "DESTINATAIRE_INVALIDE"},
      {"a subject on two lines", invoices + "/email", email_with("subject", "a\nb"), "OBJET_INVALIDE"},
      {"a blank text", invoices + "/email", email_with("text", "  "), "TEXTE_INVALIDE"},
      {"no saving choice", invoices + "/email", email_with("saveEmailOnClient", nullptr), "TYPE_INVALIDE"},
      {"a last number of 7 digits",
       "/invoice-settings/counter-start",
       {{"lastNumber", 1'000'000}},
       "NUMERO_INVALIDE"},
      {"a negative last number", "/invoice-settings/counter-start", {{"lastNumber", -1}}, "NUMERO_INVALIDE"},
      {"a last number as text", "/invoice-settings/counter-start", {{"lastNumber", "41"}}, "TYPE_INVALIDE"},
  };
  // Gives the invoice its file first, so that the e-mail rows are refused for their body and not
  // for want of an attachment.
  keep_pdf(id);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Answer answer = call("POST", c.path, c.body);
    EXPECT_EQ(answer.status, 400) << answer.body;
    // The counter-start rows answer 400 for their value although invoices already exist this year:
    // the body is checked before the closed numbering, which would answer 409.
    EXPECT_EQ(answer.error(), c.code);
  }
  // Outside the table because this route is a PUT; the text "oui" is not accepted as a boolean.
  const Answer not_a_boolean = call("PUT", invoices + "/reminders", json{{"stopped", "oui"}});
  EXPECT_EQ(not_a_boolean.status, 400);
  const json after = invoice(id);
  EXPECT_TRUE(after["payments"].empty());
  EXPECT_TRUE(after["creditNotes"].empty());
  EXPECT_EQ(after["remindersStopped"], false);
  EXPECT_EQ(after["balanceCents"], 10800);
  EXPECT_TRUE(actions_of("INVOICE_EMAIL").empty());
  // Closed by the two invoices issued at the start of the test, not by the refused requests.
  EXPECT_EQ(get("/invoice-settings")["counterStartOpen"], false);
  // No refused credit note used an "A-" number.
  EXPECT_EQ(credit_all(id).data()["number"], "A-" + year() + "-0001");
}

// Credits part of an invoice by lines, then the remainder in one go, and checks that the notes add
// up to the invoice to the cent. Half of the 7 units at 1.41 € is 493.5 cents, so rounding is
// unavoidable; the last note has to absorb the difference.
TEST_F(InvoiceFollowUp, CreditNotesByLinesThenTheRestEndExactlyAtTheTotal) {
  // Prices whose VAT rounds differently on parts and on the whole.
  const json record =
      issued(json::array({invoice_line(3000, 333, "NORMAL"), invoice_line(1000, 1999, "NORMAL"),
                          invoice_line(7000, 141, "REDUIT")}));
  const std::string id = record["id"];
  const long long total = record["totalTtcCents"];
  const std::string y = year();

  // Takes 1 of the 3 units of the first line and 3.5 of the 7 of the third, leaving the second
  // line untouched. The spaces around the reason are there to be trimmed.
  const Answer first = credit_lines(
      id,
      json::array({{{"lineId", record["lines"][0]["id"]}, {"qtyMilli", 1000}, {"backToStock", false}},
                   {{"lineId", record["lines"][2]["id"]}, {"qtyMilli", 3500}, {"backToStock", false}}}),
      "  Remise commerciale  ");
  ASSERT_EQ(first.status, 200) << first.body;
  const json note = first.data();
  EXPECT_EQ(note["kind"], "AVOIR");
  EXPECT_EQ(note["status"], "EMISE");
  EXPECT_EQ(note["number"], "A-" + y + "-0001");
  // A credit note has no payment state; the state belongs to the invoice it credits.
  EXPECT_EQ(note["state"], nullptr);
  EXPECT_EQ(note["creditedInvoice"]["id"], id);
  EXPECT_EQ(note["creditedInvoice"]["number"], record["number"]);
  EXPECT_EQ(note["reason"], "Remise commerciale");
  ASSERT_EQ(note["lines"].size(), 2u);
  EXPECT_EQ(note["lines"][0]["creditedLineId"], record["lines"][0]["id"]);
  EXPECT_EQ(note["lines"][0]["vatBp"], 2000) << "the invoice's frozen rate";
  EXPECT_EQ(note["lines"][0]["lineTotalCents"], 333);
  EXPECT_GT(note["totalTtcCents"].get<long long>(), 0);

  json after = invoice(id);
  // What remains per line: 3000 - 1000 = 2000, then 1000 untouched, then 7000 - 3500 = 3500.
  EXPECT_EQ(after["lines"][0]["creditableQtyMilli"], 2000);
  EXPECT_EQ(after["lines"][1]["creditableQtyMilli"], 1000);
  EXPECT_EQ(after["lines"][2]["creditableQtyMilli"], 3500);
  EXPECT_EQ(after["creditedTtcCents"], note["totalTtcCents"]);
  // A credit note lowers the balance by its total including VAT, just as a payment would.
  EXPECT_EQ(after["balanceCents"], total - note["totalTtcCents"].get<long long>());
  EXPECT_EQ(after["state"], "A_PAYER");
  ASSERT_EQ(after["creditNotes"].size(), 1u);

  // One thousandth more than the 2000 left on the line, so the limit is what remains and not the
  // 3000 invoiced.
  const Answer too_much = credit_lines(
      id, json::array({{{"lineId", record["lines"][0]["id"]}, {"qtyMilli", 2001}, {"backToStock", false}}}));
  EXPECT_EQ(too_much.error(), "QUANTITE_TROP_GRANDE");

  const Answer rest = credit_all(id);
  ASSERT_EQ(rest.status, 200) << rest.body;
  // The number directly follows the first note's: the refused attempt above did not use one.
  EXPECT_EQ(rest.data()["number"], "A-" + y + "-0002");
  after = invoice(id);
  EXPECT_EQ(after["creditedTtcCents"], total);
  EXPECT_EQ(after["balanceCents"], 0);
  EXPECT_EQ(after["state"], "ANNULEE_PAR_AVOIR");
  // Rate by rate, base and VAT, the credit notes add up to the invoice.
  ASSERT_EQ(after["creditNotes"].size(), 2u);
  // Comparing rate by rate is stricter than comparing totals: a cent too many at 20 % and one too
  // few at 5.5 % would cancel out in the total.
  for (const json& row : record["byRate"]) {
    long long base = 0, vat = 0;
    for (const json& credit_note : after["creditNotes"]) {
      // Each credit note is read in full, since the rates are taken from its own record. The
      // result is copied into a named value before the inner loop goes through it.
      const json taken_rates = invoice(credit_note["id"])["byRate"];
      for (const json& taken : taken_rates) {
        if (taken["vatBp"] != row["vatBp"]) continue;
        base += taken["baseCents"].get<long long>();
        vat += taken["vatCents"].get<long long>();
      }
    }
    EXPECT_EQ(base, row["baseCents"]);
    EXPECT_EQ(vat, row["vatCents"]);
  }
  for (const json& line : after["lines"]) EXPECT_EQ(line["creditableQtyMilli"], 0);
  // Once each quantity is taken, even a whole credit is refused instead of making an empty note.
  EXPECT_EQ(credit_all(id).error(), "RIEN_A_CREDITER");
  for (const json& summary : list()) {
    if (summary["id"] == id) {
      // The invoice names the note that finished cancelling it, the second, not the first partial
      // one.
      EXPECT_EQ(summary["cancelledBy"], "A-" + y + "-0002");
    }
    if (summary["id"] == note["id"]) {
      EXPECT_EQ(summary["creditedInvoiceNumber"], record["number"]);
    }
  }
  // Credit notes have their own sequence: the next invoice continues the F- one.
  EXPECT_EQ(plain_invoice()["number"], "F-" + y + "-0002");
}

// Checks the record and the printed PDF. The text is extracted from the served file, so both
// numbers and the accented reason must really be readable in it.
TEST_F(InvoiceFollowUp, ACreditNotePrintsTheInvoiceItCreditsAndItsReason) {
  const json record = plain_invoice();
  const json note = credit_all(record["id"]).data();
  // The whole invoice is already credited, so this second request is refused and note remains its
  // sole credit note.
  ASSERT_EQ(credit(record["id"], json{{"mode", "TOUT"}}).error(), "RIEN_A_CREDITER");
  const std::string id = note["id"];
  EXPECT_EQ(note["hasPdf"], true);
  // A reason needs a credit note that still has something to take.
  const json other = plain_invoice();
  const json with_reason =
      credit(other["id"], json{{"mode", "TOUT"}, {"reason", "Erreur de métrage"}}).data();
  EXPECT_EQ(with_reason["reason"], "Erreur de métrage");
  // For this route the body of the answer is the PDF itself, not JSON.
  const Answer pdf = call("GET", "/invoices/" + with_reason["id"].get<std::string>() + "/pdf");
  ASSERT_EQ(pdf.status, 200);
  const std::string text = pdf_text(pdf.body);
  EXPECT_NE(text.find(with_reason["number"].get<std::string>()), std::string::npos) << text;
  EXPECT_NE(text.find(other["number"].get<std::string>()), std::string::npos) << text;
  EXPECT_NE(text.find("Erreur de métrage"), std::string::npos) << text;
  EXPECT_EQ(call("GET", "/invoices/" + id + "/pdf").status, 200);
}

// An invoice can also be closed line by line, without the TOUT mode. Each line is 333 cents, whose
// 20 % VAT is 66.6: rounded alone it gives 67, twice 134, whereas the whole base of 666 gives
// 133.2, so 133. The second note must therefore take what is left, not its own rounding.
TEST_F(InvoiceFollowUp, LinesTakingEverythingCloseTheInvoiceToo) {
  const json record = issued(json::array({invoice_line(1000, 333), invoice_line(1000, 333)}));
  ASSERT_EQ(
      credit_lines(
          record["id"],
          json::array({{{"lineId", record["lines"][0]["id"]}, {"qtyMilli", 1000}, {"backToStock", false}}}))
          .status,
      200);
  ASSERT_EQ(
      credit_lines(
          record["id"],
          json::array({{{"lineId", record["lines"][1]["id"]}, {"qtyMilli", 1000}, {"backToStock", false}}}))
          .status,
      200);
  const json after = invoice(record["id"]);
  EXPECT_EQ(after["creditedTtcCents"], record["totalTtcCents"]);
  EXPECT_EQ(after["state"], "ANNULEE_PAR_AVOIR");
}

// Follows a deposit from quote to refund. The order is the subject: while a standing balance
// invoice deducts the deposit it cannot be credited, and crediting that balance invoice makes it
// possible again.
TEST_F(InvoiceFollowUp, ADepositIsCreditedWholeAndNotWhileItIsDeducted) {
  // 1 unit at 1 000.00 €, with a deposit of 3000 basis points, 30 %.
  const std::string quote = accepted_quote(json::array({quote_line(1000, 100000)}), 3000);
  const std::string deposit =
      call("POST", "/quotes/" + quote + "/deposit-invoice", json::object()).data()["id"];
  // Read first so that the update sends back the operation date the draft already has.
  const json shown = invoice(deposit);
  ASSERT_EQ(
      call("PUT", "/invoices/" + deposit, deposit_input("DEVIS", nullptr, shown["operationDate"])).status,
      204);
  const json issued_deposit = issue(deposit).data();
  // One thousandth of the line would be a valid quantity elsewhere; on a deposit any credit by
  // lines is refused, whatever the quantity.
  EXPECT_EQ(credit_lines(deposit, json::array({{{"lineId", issued_deposit["lines"][0]["id"]},
                                                {"qtyMilli", 1},
                                                {"backToStock", false}}}))
                .error(),
            "AVOIR_TOTAL_SEULEMENT");
  // Paid in full before the balance invoice is made; this payment is what is left to refund at the
  // end.
  ASSERT_EQ(pay(deposit, issued_deposit["totalTtcCents"]).status, 200);

  const std::string balance = call("POST", "/quotes/" + quote + "/invoice", json::object()).data()["id"];
  ASSERT_EQ(issue(balance).status, 200);
  // The refusal leaves no credit note behind, as the next line checks.
  EXPECT_EQ(credit_all(deposit).error(), "ACOMPTE_DEJA_DEDUIT");
  EXPECT_EQ(invoice(deposit)["creditNotes"].size(), 0u);

  // The balance invoice was never paid, so crediting it whole cancels it outright and releases the
  // deposit it deducted.
  ASSERT_EQ(credit_all(balance).status, 200);
  EXPECT_EQ(invoice(balance)["state"], "ANNULEE_PAR_AVOIR");
  const Answer deposit_credit = credit_all(deposit);
  ASSERT_EQ(deposit_credit.status, 200) << deposit_credit.body;
  EXPECT_EQ(deposit_credit.data()["totalTtcCents"], issued_deposit["totalTtcCents"]);
  // The credit alone brings the balance to zero; the payment still held makes it negative, hence a
  // refund rather than a cancellation.
  EXPECT_EQ(invoice(deposit)["state"], "A_REMBOURSER") << "credited whole but paid: to refund";
}

// Sells 3 doors with a service line beside them, then returns the doors in two credit notes.
TEST_F(InvoiceFollowUp, CreditNotesReturnArticlesToStock) {
  const std::string item = add_item("Porte intérieure chêne", "ARTICLE", 18900, "PIECE");
  json line = invoice_line(3000, 18900, "NORMAL", "BIEN");
  line["catalogItemId"] = item;
  line["unit"] = "PIECE";
  const json record = issued(json::array({line, invoice_line()}));
  // The item never received stock, so selling 3 pieces takes it to -3000 thousandths.
  EXPECT_EQ(stock_of(item), -3000);
  ASSERT_EQ(
      credit_lines(
          record["id"],
          json::array({{{"lineId", record["lines"][0]["id"]}, {"qtyMilli", 1000}, {"backToStock", true}}}))
          .status,
      200);
  EXPECT_EQ(stock_of(item), -2000);
  // The whole credit returns the 2 doors not yet credited. It passes over the service line,
  // although asking for a stock return on a service line by name is refused with
  // RETOUR_IMPOSSIBLE.
  ASSERT_EQ(credit_all(record["id"], true).status, 200);
  EXPECT_EQ(stock_of(item), 0) << "the rest of the articles came back, the service line has no stock";
  const json movements = get("/catalog/" + item + "/movements")["movements"];
  ASSERT_GE(movements.size(), 2u);
  // The latest movement comes first: it is the return of the 2 remaining doors, not that of the
  // single one.
  EXPECT_EQ(movements[0]["kind"], "RETOUR_CLIENT");
  EXPECT_EQ(movements[0]["physicalDeltaMilli"], 2000);
}

// A correction works in two steps. Asking for it credits the original and copies its lines to a
// new draft; issuing that draft moves the standing payments over to it.
TEST_F(InvoiceFollowUp, ACorrectionCreditsTheInvoiceAndItsIssueTakesThePayments) {
  const json record = issued(json::array({invoice_line(2000, 4500), invoice_line(1000, 2500, "REDUIT")}));
  const std::string id = record["id"];
  ASSERT_EQ(pay(id, 5000).status, 200);
  // The second payment, at index 1, is made only to be cancelled, so that the test can tell which
  // payments move.
  const std::string cancelled_payment = pay(id, 700).data()["payments"][1]["id"];
  ASSERT_EQ(cancel_payment(id, cancelled_payment).status, 200);

  const Answer corrected = call("POST", "/invoices/" + id + "/correct", json::object());
  ASSERT_EQ(corrected.status, 200) << corrected.body;
  const json draft = corrected.data();
  EXPECT_EQ(draft["status"], "BROUILLON");
  EXPECT_EQ(draft["kind"], "FACTURE");
  EXPECT_EQ(draft["correctsInvoice"]["id"], id);
  ASSERT_EQ(draft["lines"].size(), 2u);
  EXPECT_EQ(draft["lines"][1]["unitPriceCents"], 2500);
  EXPECT_EQ(draft["totalTtcCents"], record["totalTtcCents"]);
  json original = invoice(id);
  // A credited invoice with 50.00 € paid would normally be to refund. It is not here, because the
  // correction already linked to it is going to receive that payment.
  EXPECT_EQ(original["state"], "ANNULEE_PAR_AVOIR") << "the correction will take the payments";
  EXPECT_EQ(original["creditNotes"].size(), 1u);
  // Nothing is left to credit, so the same invoice cannot give a second correction.
  EXPECT_EQ(call("POST", "/invoices/" + id + "/correct", json::object()).error(), "RIEN_A_CREDITER");

  const Answer issued_correction = issue(draft["id"]);
  ASSERT_EQ(issued_correction.status, 200) << issued_correction.body;
  // Read again after issuing: the draft had no payments, they arrive with the issue.
  const json correction = invoice(draft["id"]);
  ASSERT_EQ(correction["payments"].size(), 1u);
  EXPECT_EQ(correction["paidCents"], 5000);
  EXPECT_EQ(correction["balanceCents"], record["totalTtcCents"].get<long long>() - 5000);
  original = invoice(id);
  ASSERT_EQ(original["payments"].size(), 1u) << "the cancelled payment stays where it was";
  EXPECT_EQ(original["payments"][0]["cancelled"], true);
  EXPECT_EQ(original["state"], "ANNULEE_PAR_AVOIR");
  // The credit covers the total and no standing payment is left here, since the cancelled one does
  // not count.
  EXPECT_EQ(original["balanceCents"], 0);
}

// The counterpart of the correction: with no new invoice to take the payment, it stays. 10800
// invoiced, 10800 credited and 4000 paid leave -4000.
TEST_F(InvoiceFollowUp, ACreditedInvoiceKeepsWhatWasPaidToRefund) {
  const json record = plain_invoice();
  ASSERT_EQ(pay(record["id"], 4000).status, 200);
  ASSERT_EQ(credit_all(record["id"]).status, 200);
  const json after = invoice(record["id"]);
  EXPECT_EQ(after["state"], "A_REMBOURSER");
  EXPECT_EQ(after["balanceCents"], -4000);
}

// The value given is the last number already used, so numbering starts one above it. It can be
// replaced until an invoice is issued in the year, then again in the next year.
TEST_F(InvoiceFollowUp, TheStartingNumberIsSetUntilTheYearsFirstInvoice) {
  const std::string y = year();
  const Answer first = call("POST", "/invoice-settings/counter-start", json{{"lastNumber", 41}});
  ASSERT_EQ(first.status, 200) << first.body;
  EXPECT_EQ(first.data()["counterStartOpen"], true);
  EXPECT_EQ(first.data()["vatNumber"], "FR58842315760") << "answers the settings as read";
  ASSERT_EQ(call("POST", "/invoice-settings/counter-start", json{{"lastNumber", 9999}}).status, 200)
      << "settable again before the first invoice";
  // The second value, 9999, has replaced 41. The next number simply grows to five digits: four is
  // a minimum width, not a limit.
  EXPECT_EQ(plain_invoice()["number"], "F-" + y + "-10000");
  EXPECT_EQ(plain_invoice()["number"], "F-" + y + "-10001");
  const Answer closed = call("POST", "/invoice-settings/counter-start", json{{"lastNumber", 41}});
  EXPECT_EQ(closed.status, 409);
  EXPECT_EQ(closed.error(), "NUMEROTATION_DEJA_COMMENCEE");
  EXPECT_EQ(get("/invoice-settings")["counterStartOpen"], false);

  // A new year, in the organisation's time zone, starts new sequences, open again.
  const long long this_year = std::stoll(y);
  while (std::stoll(year()) == this_year) advance(30 * kDay);
  const std::string next = year();
  EXPECT_EQ(get("/invoice-settings")["counterStartOpen"], true);
  // 0 is accepted and means that no number was used yet, so the first invoice is 0001.
  ASSERT_EQ(call("POST", "/invoice-settings/counter-start", json{{"lastNumber", 0}}).status, 200);
  const json invoice_of_next_year = plain_invoice();
  EXPECT_EQ(invoice_of_next_year["number"], "F-" + next + "-0001");
  // The credit note carries the new year too, with a sequence of its own.
  EXPECT_EQ(credit_all(invoice_of_next_year["id"]).data()["number"], "A-" + next + "-0001");
}

// The number is padded with zeros to four digits.
TEST_F(InvoiceFollowUp, AStartingNumberOf41GivesTheNumber42) {
  ASSERT_EQ(call("POST", "/invoice-settings/counter-start", json{{"lastNumber", 41}}).status, 200);
  EXPECT_EQ(plain_invoice()["number"], "F-" + year() + "-0042");
}

// Sending takes several steps: a suggested draft, a request that creates an action, the owner's
// approval, then the sending by the service itself. The test follows one message through them and
// ends with the documents that may not be sent.
TEST_F(InvoiceFollowUp, AnInvoiceIsSentByAnApprovedEmail) {
  const json record = plain_invoice();
  const std::string id = record["id"];
  const json draft = created(invoice_input(json::array({invoice_line()}), client_));
  EXPECT_EQ(call("GET", "/invoices/" + draft["id"].get<std::string>() + "/email-draft").error(),
            "PAS_ENVOYABLE");
  // The spaces and capitals in the address are deliberate: the action, the client record and the
  // sent message must all show it trimmed and in lower case.
  const json request = {{"to", " Helene.Berard@Exemple.fr "},
                        {"subject", "Votre facture"},
                        {"text", "Bonjour,\nla voici."},
                        {"saveEmailOnClient", true}};
  EXPECT_EQ(call("POST", "/invoices/" + draft["id"].get<std::string>() + "/email", request).error(),
            "PAS_ENVOYABLE");
  keep_pdf(id);

  const json email_draft = get("/invoices/" + id + "/email-draft");
  EXPECT_EQ(email_draft["invoiceNumber"], record["number"]);
  EXPECT_EQ(email_draft["to"], "") << "the client has no address yet";
  EXPECT_EQ(email_draft["toName"], "Hélène Bérard");
  EXPECT_EQ(email_draft["totalTtcCents"], 10800);
  EXPECT_EQ(email_draft["attachmentName"], "Facture-" + record["number"].get<std::string>() + ".pdf");
  const std::string text = email_draft["text"];
  EXPECT_NE(text.find(record["number"].get<std::string>()), std::string::npos);
  EXPECT_NE(text.find("108,00 €"), std::string::npos);

  // This only prepares the message: the answer carries the id of an action and the digest of its
  // content, which the approval has to send back.
  const Answer prepared = call("POST", "/invoices/" + id + "/email", request);
  ASSERT_EQ(prepared.status, 200) << prepared.body;
  const std::string action_id = prepared.data()["actionId"];
  const json action = get("/actions/" + action_id);
  EXPECT_EQ(action["kind"], "INVOICE_EMAIL");
  EXPECT_EQ(action["payload"]["invoiceId"], id);
  EXPECT_EQ(action["payload"]["to"], "helene.berard@exemple.fr");
  EXPECT_EQ(action["payload"]["totalTtcCents"], 10800);
  // The address is saved on the client as soon as the message is prepared, before any approval.
  EXPECT_EQ(client_record(client_)["email"], "helene.berard@exemple.fr");
  ASSERT_EQ(call("POST", "/actions/" + action_id + "/approve",
                 json{{"payloadSha256", prepared.data()["payloadSha256"]}})
                .status,
            200);
  // The first message is approved but not yet gone, so a second one for the same invoice is
  // refused.
  EXPECT_EQ(call("POST", "/invoices/" + id + "/email", request).error(), "ENVOI_EN_COURS");

  // Emptied just before the clock moves, so that the count below concerns this sending alone.
  service_.call("DELETE", "/dev/mailbox");
  advance(11);
  json sent;
  // The message leaves in the background, in real time, while advance() moves only the service
  // clock. The record is therefore polled for up to 100 × 50 ms, about 5 seconds of sleep, and the
  // loop ends as soon as the sending is recorded.
  for (int i = 0; i < 100 && sent.is_null(); ++i) {
    sent = invoice(id)["lastEmail"];
    if (sent.is_null()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(sent.is_object());
  EXPECT_EQ(sent["to"], "helene.berard@exemple.fr");
  json messages = json::array();
  const json mailbox = service_.call("GET", "/dev/mailbox").data();
  for (const json& message : mailbox["messages"]) {
    // The mailbox can hold other kinds of mail; only those of kind MESSAGE are counted.
    if (message["kind"] == "MESSAGE") messages.push_back(message);
  }
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]["subject"], "Votre facture");
  ASSERT_EQ(messages[0]["attachments"].size(), 1u);
  EXPECT_EQ(messages[0]["attachments"][0]["name"], email_draft["attachmentName"]);

  // A credit note is sent as an "Avoir"; not to a client anonymised meanwhile.
  const std::string credit_note = credit_all(id).data()["id"];
  keep_pdf(credit_note);
  // rfind with position 0 looks at the start of the name only, so a result of 0 means that it
  // begins with this prefix.
  EXPECT_EQ(get("/invoices/" + credit_note + "/email-draft")["attachmentName"].get<std::string>().rfind(
                "Avoir-A-", 0),
            0u);
  // The draft has to go first: a client with an open draft cannot be anonymised. The issued
  // invoice is no obstacle, being credited whole.
  ASSERT_EQ(call("POST", "/invoices/" + draft["id"].get<std::string>() + "/discard", json::object()).status,
            204);
  ASSERT_EQ(call("POST", "/clients/" + client_ + "/anonymize", json::object()).status, 204);
  EXPECT_EQ(call("POST", "/invoices/" + credit_note + "/email", request).error(), "CLIENT_ANONYMISE");
}

// Follows the reminders of one unpaid invoice along the calendar. A reminder is an action waiting
// for the owner; it is replaced when the balance changes, withdrawn when reminders are stopped,
// and not made again once the owner has rejected it.
TEST_F(InvoiceFollowUp, OverdueInvoicesGetAReminderToApprove) {
  const std::string client = add_client_with_email("Paul Garnier", "paul@exemple.fr");
  const json record = plain_invoice(client);
  const std::string id = record["id"];
  keep_pdf(id);
  // The passes also run on their own every few seconds: each check reads what they left.
  advance(32 * kDay);  // two days after the due date: not yet
  reminder_pass();
  EXPECT_TRUE(invoice(id)["paymentReminders"].empty());
  EXPECT_EQ(invoice(id)["state"], "EN_RETARD");
  // Now 33 days after issuing, 3 days past the due date: the first step is prepared.
  advance(1 * kDay);
  reminder_pass();
  // A second pass at the same time must not prepare the same step twice.
  reminder_pass();
  json reminders = invoice(id)["paymentReminders"];
  ASSERT_EQ(reminders.size(), 1u);
  EXPECT_EQ(reminders[0]["step"], 1);
  EXPECT_EQ(reminders[0]["status"], "A_VALIDER");
  json waiting = actions_of("INVOICE_REMINDER");
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(waiting[0]["payload"]["to"], "paul@exemple.fr");
  EXPECT_EQ(waiting[0]["payload"]["balanceCents"], 10800);
  EXPECT_EQ(waiting[0]["payload"]["invoiceNumber"], record["number"]);
  EXPECT_EQ(waiting[0]["payload"]["dueOn"], record["dueOn"]);

  // A partial payment withdraws it; the next pass prepares it on the new balance.
  ASSERT_EQ(pay(id, 800).status, 200);
  reminder_pass();
  reminders = invoice(id)["paymentReminders"];
  ASSERT_EQ(reminders.size(), 2u);
  // The withdrawn reminder stays in the history, and its action is closed as well, so the
  // approvals list holds just the new one.
  EXPECT_EQ(reminders[0]["status"], "ECARTEE");
  EXPECT_EQ(reminders[1]["status"], "A_VALIDER");
  EXPECT_EQ(get("/actions/" + waiting[0]["id"].get<std::string>())["status"], "REJECTED");
  waiting = actions_of("INVOICE_REMINDER");
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(waiting[0]["payload"]["balanceCents"], 10000);

  // Stopped: withdrawn, and nothing until resumed.
  ASSERT_EQ(call("PUT", "/invoices/" + id + "/reminders", json{{"stopped", true}}).status, 204);
  EXPECT_EQ(invoice(id)["remindersStopped"], true);
  // Withdrawn by the request itself, before any pass has run.
  EXPECT_EQ(invoice(id)["paymentReminders"][1]["status"], "ECARTEE");
  reminder_pass();
  EXPECT_EQ(invoice(id)["paymentReminders"].size(), 2u);
  ASSERT_EQ(call("PUT", "/invoices/" + id + "/reminders", json{{"stopped", false}}).status, 204);
  reminder_pass();
  // Resuming prepares the first step again, because the earlier ones were withdrawn by the service
  // and not answered by the owner.
  EXPECT_EQ(invoice(id)["paymentReminders"].size(), 3u);

  // Ignored by the owner: the second step comes on its own day.
  const std::string third = actions_of("INVOICE_REMINDER")[0]["id"];
  ASSERT_EQ(call("POST", "/actions/" + third + "/reject", json::object()).status, 204);
  reminder_pass();
  // IGNOREE is the owner's own refusal, unlike ECARTEE for a withdrawal: the pass that follows
  // does not offer step 1 again.
  EXPECT_EQ(invoice(id)["paymentReminders"][2]["status"], "IGNOREE");
  EXPECT_EQ(invoice(id)["paymentReminders"].size(), 3u) << "step 2 waits for its day";
  // Now 45 days after issuing, 15 days past the due date, late enough for the second step.
  advance(12 * kDay);
  reminder_pass();
  reminders = invoice(id)["paymentReminders"];
  ASSERT_EQ(reminders.size(), 4u);
  EXPECT_EQ(reminders[3]["step"], 2);
  EXPECT_EQ(reminders[3]["status"], "A_VALIDER");
}

// Each case makes an invoice and then removes the reason to remind. The client has an e-mail
// address, so the lack of a reminder can only come from the state of the invoice.
TEST_F(InvoiceFollowUp, NoReminderForWhatIsNotDue) {
  const std::string client = add_client_with_email("Paul Garnier", "paul@exemple.fr");
  struct Case {
    const char* name;
    // What is done to the invoice right after issuing, while it is not yet late.
    std::function<void(const std::string&)> change;
  };
  const std::vector<Case> cases = {
      {"stopped",
       [&](const std::string& id) {
         call("PUT", "/invoices/" + id + "/reminders", json{{"stopped", true}});
       }},
      {"paid", [&](const std::string& id) { pay(id, 10800); }},
      {"overpaid", [&](const std::string& id) { pay(id, 20000); }},
      {"cancelled by a credit note", [&](const std::string& id) { credit_all(id); }},
  };
  std::vector<std::string> ids;
  for (const Case& c : cases) {
    const std::string id = plain_invoice(client)["id"];
    keep_pdf(id);
    c.change(id);
    ids.push_back(id);
  }
  // Due after 30 days like the others and left unpaid, so it is 10 days late after the move. It is
  // the one that must get a reminder, which proves that the pass really ran.
  const std::string not_due = plain_invoice(client)["id"];
  keep_pdf(not_due);
  advance(40 * kDay);
  // Issued after the clock moved, so its own 30 days have only begun.
  const std::string issued_late = plain_invoice(client)["id"];  // due in 30 days
  keep_pdf(issued_late);
  reminder_pass();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_TRUE(invoice(ids[i])["paymentReminders"].empty());
  }
  EXPECT_EQ(invoice(not_due)["paymentReminders"].size(), 1u);
  EXPECT_TRUE(invoice(issued_late)["paymentReminders"].empty());
}

// The fixture's client has an address to write on the invoice but no e-mail. The invoice is then
// reported in a separate list instead of getting a reminder, until the client record is completed.
TEST_F(InvoiceFollowUp, AnOverdueClientWithoutAddressIsListedUntilItHasOne) {
  const json record = plain_invoice();
  keep_pdf(record["id"]);
  // 5 days past the due date, beyond the day on which the first reminder is prepared.
  advance(35 * kDay);
  reminder_pass();
  EXPECT_TRUE(invoice(record["id"])["paymentReminders"].empty());
  json missing = get("/reminders/missing-email")["items"];
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0],
            (json{{"invoiceId", record["id"]}, {"number", record["number"]}, {"clientId", client_}}));

  json client = client_record(client_);
  // The record read back carries these keys, but they are not part of what the update sends.
  for (const char* key : {"id", "archived", "anonymizedAt"}) client.erase(key);
  client["email"] = "helene@exemple.fr";
  ASSERT_EQ(call("PUT", "/clients/" + client_, client).status / 100, 2);
  reminder_pass();
  EXPECT_EQ(invoice(record["id"])["paymentReminders"].size(), 1u);
  // The same pass that prepares the reminder takes the invoice off the list.
  EXPECT_TRUE(get("/reminders/missing-email")["items"].empty());
}

// The check answers for one exact version of a draft: the updatedAt and total sent must match the
// stored ones, and the invoice must still be a draft.
TEST_F(InvoiceFollowUp, TheEinvoicingCheckChecksTheVersionOnly) {
  const json draft = created(invoice_input(json::array({invoice_line()}), client_));
  const std::string path = "/invoices/" + draft["id"].get<std::string>() + "/einvoice-check";
  const Answer ok =
      call("POST", path, json{{"updatedAt", draft["updatedAt"]}, {"totalTtcCents", draft["totalTtcCents"]}});
  ASSERT_EQ(ok.status, 200) << ok.body;
  json answer = ok.data();
  // The time changes with each call, so it is removed before the rest is compared as a whole.
  answer.erase("serverTime");
  EXPECT_EQ(answer, (json{{"route", nullptr}, {"problems", json::array()}, {"outsideDirectory", false}}));
  EXPECT_EQ(call("POST", path, json{{"updatedAt", draft["updatedAt"]}, {"totalTtcCents", 1}}).error(),
            "FACTURE_CHANGEE");
  ASSERT_EQ(issue(draft["id"]).status, 200);
  // The same body was accepted before the issue; now the status of the invoice is what refuses it.
  EXPECT_EQ(
      call("POST", path, json{{"updatedAt", draft["updatedAt"]}, {"totalTtcCents", draft["totalTtcCents"]}})
          .error(),
      "PAS_UN_BROUILLON");
}

// Compares the client's totals before and after a whole credit note on a partly paid invoice.
TEST_F(InvoiceFollowUp, TheClientPagesCountWhatIsStillDue) {
  const json first = plain_invoice();
  plain_invoice();
  ASSERT_EQ(pay(first["id"], 8000).status, 200);
  const json overview = get("/clients/" + client_ + "/overview");
  EXPECT_EQ(overview["totals"]["dueCount"], 2);
  // 10800 - 8000 = 2800 still due on the first invoice, and 10800 on the second.
  EXPECT_EQ(overview["totals"]["dueCents"], 2800 + 10800);
  EXPECT_EQ(overview["totals"]["invoicedCents"], 2 * 10800);
  ASSERT_EQ(credit_all(first["id"]).status, 200);
  const json after = get("/clients/" + client_ + "/overview");
  // Comes to 10800: the first invoice and its credit note cancel out, and payments play no part in
  // what was invoiced.
  EXPECT_EQ(after["totals"]["invoicedCents"], 10800 + 8000 - 8000 + 2800 - 2800) << "net of the credit note";
  const json clients = get("/clients?summary=1");
  for (const json& summary : clients["summaries"]) {
    if (summary["clientId"] == client_) {
      // The 8000 to refund on the credited invoice is not taken off what the second one still
      // owes.
      EXPECT_EQ(summary["dueCents"], 10800);
    }
  }
  // The second invoice is still unpaid, which is enough to refuse the anonymisation.
  EXPECT_EQ(call("POST", "/clients/" + client_ + "/anonymize", json::object()).error(), "FACTURE_EN_COURS");
  const std::string other = add_client("Client avec brouillon");
  created(invoice_input(json::array({invoice_line()}), other));
  EXPECT_EQ(call("POST", "/clients/" + other + "/anonymize", json::object()).error(), "FACTURE_EN_COURS")
      << "a draft would print the name";
}

// Sends the same requests as two wrong users. The owner of another company gets 404, as if the
// invoice did not exist; a field user of the same company gets 403, for lack of the right.
TEST_F(InvoiceFollowUp, StayWithinTheirCompanyAndTheirOwner) {
  const json record = plain_invoice();
  const std::string id = record["id"];
  const std::string payment = pay(id, 100).data()["payments"][0]["id"];
  const std::string stranger = service_.new_owner("autre@factures.fr", "Autre Menuiserie");
  const auto [field_user, field_token] = service_.new_field_user(owner_, "Léo");
  const json empty = json::object();
  struct Route {
    const char* method;
    std::string path;
    json body;
  };
  // The bodies are well formed, so a refusal comes from the user and not from the content.
  const std::vector<Route> routes = {
      {"POST",
       "/invoices/" + id + "/payments",
       {{"paidOn", "2026-12-01"}, {"method", "CARTE"}, {"amountCents", 100}}},
      {"POST", "/invoices/" + id + "/payments/" + payment + "/cancel", empty},
      {"POST", "/invoices/" + id + "/credit-notes", {{"mode", "TOUT"}}},
      {"POST", "/invoices/" + id + "/correct", empty},
      {"GET", "/invoices/" + id + "/email-draft", nullptr},
      {"POST",
       "/invoices/" + id + "/email",
       {{"to", "a@exemple.fr"}, {"subject", "s"}, {"text", "t"}, {"saveEmailOnClient", false}}},
      {"PUT", "/invoices/" + id + "/reminders", {{"stopped", true}}},
      {"POST",
       "/invoices/" + id + "/einvoice-check",
       {{"updatedAt", record["updatedAt"]}, {"totalTtcCents", record["totalTtcCents"]}}},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.path);
    // A null body marks a request sent without any body, as for the GET route.
    const std::optional<json> body = route.body.is_null() ? std::nullopt : std::optional<json>(route.body);
    EXPECT_EQ(service_.call(route.method, route.path, body, stranger).status, 404);
    EXPECT_EQ(service_.call(route.method, route.path, body, field_token).status, 403);
  }
  // Tried with the field user only: this route names no invoice, so another owner would simply act
  // on their own company.
  EXPECT_EQ(
      service_.call("POST", "/invoice-settings/counter-start", json{{"lastNumber", 3}}, field_token).status,
      403);
  EXPECT_EQ(service_.call("GET", "/reminders/missing-email", std::nullopt, field_token).status, 403);
  // The company's invoice still has its one payment, uncancelled, and no credit note from the
  // sixteen refused calls.
  const json after = invoice(id);
  EXPECT_EQ(after["payments"].size(), 1u);
  EXPECT_EQ(after["payments"][0]["cancelled"], false);
  EXPECT_TRUE(after["creditNotes"].empty());
  EXPECT_EQ(after["remindersStopped"], false);
}

// Several connections issue at once (distinct drafts, the same draft twice,
// stale versions, blocked drafts) while credit notes are made in parallel:
// each series stays one consecutive run, no number doubled, each draft
// issued at most once, no refusal used a number.
TEST_F(InvoiceFollowUp, NumbersStayConsecutiveUnderConcurrentIssuesAndCreditNotes) {
  // Starting after 41 makes the expected run begin at 42; the four invoices to credit take 42 to
  // 45 before any thread starts.
  ASSERT_EQ(call("POST", "/invoice-settings/counter-start", json{{"lastNumber", 41}}).status, 200);
  std::vector<std::string> credited;
  for (int i = 0; i < 4; ++i) credited.push_back(plain_invoice()["id"]);
  std::vector<json> drafts;
  for (int i = 0; i < 12; ++i)
    drafts.push_back(created(invoice_input(json::array({invoice_line()}), client_)));
  std::vector<std::string> blocked;
  // Without lines these drafts cannot be issued, so each attempt on them is a refusal.
  for (int i = 0; i < 3; ++i) blocked.push_back(created(invoice_input(json::array(), client_))["id"]);

  std::atomic<int> issued_ok{0};
  std::atomic<int> credits_ok{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      // Thread t starts at draft 3t and asks for six in a row: 0 to 5, 3 to 8, 6 to 11, then 9 to
      // 11 and 0 to 2. Each of the 12 drafts is thus asked exactly twice.
      for (int i = 0; i < 6; ++i) {
        // Each draft is asked by two threads; some with a stale version.
        const json& draft = drafts[(t * 3 + i) % drafts.size()];
        // The last request of each thread is stale: drafts 5, 8, 11 and 2. Another thread asks for
        // each of these with the right version, so all 12 can still be issued.
        const bool stale = i == 5;
        const Answer answer =
            call("POST", "/invoices/" + draft["id"].get<std::string>() + "/issue",
                 json{{"updatedAt", stale ? json("2020-01-01T00:00:00.000Z") : draft["updatedAt"]},
                      {"totalTtcCents", draft["totalTtcCents"]}});
        if (answer.status == 200) ++issued_ok;
      }
      // Four threads share three blocked drafts, so the first and the last thread try the same
      // one.
      const std::string& blocked_draft = blocked[t % blocked.size()];
      const json shown = invoice(blocked_draft);
      call("POST", "/invoices/" + blocked_draft + "/issue",
           json{{"updatedAt", shown["updatedAt"]}, {"totalTtcCents", shown["totalTtcCents"]}});
    });
  }
  // One thread credits the invoices whole while the other takes 500 of their 2000 thousandths. If
  // the whole credit comes first nothing is left for the other; in the reverse order both succeed.
  // The successes are counted, since either outcome is right.
  for (int t = 0; t < 2; ++t) {
    threads.emplace_back([&, t] {
      for (const std::string& id : credited) {
        const json record = invoice(id);
        const Answer answer = t == 0 ? credit_all(id)
                                     : credit_lines(id, json::array({{{"lineId", record["lines"][0]["id"]},
                                                                      {"qtyMilli", 500},
                                                                      {"backToStock", false}}}));
        if (answer.status == 200) ++credits_ok;
      }
    });
  }
  // The counters and the list are read only after each thread has ended, so they describe the same
  // final state.
  for (std::thread& thread : threads) thread.join();

  std::vector<long long> f_numbers, a_numbers;
  const std::string y = year();
  std::set<std::string> issued_ids;
  for (const json& summary : list()) {
    // Drafts have no number and play no part in the sequences.
    if (summary["number"].is_null()) continue;
    const std::string number = summary["number"];
    // In a number such as F-2026-0042 the year starts at index 2 and the sequence at index 7.
    const long long sequence = std::stoll(number.substr(7));
    EXPECT_EQ(number.substr(2, 4), y);
    (number[0] == 'F' ? f_numbers : a_numbers).push_back(sequence);
    issued_ids.insert(summary["id"].get<std::string>());
  }
  std::sort(f_numbers.begin(), f_numbers.end());
  std::sort(a_numbers.begin(), a_numbers.end());
  // The four invoices issued beforehand count too. A draft issued twice would raise the count of
  // successes above the number of invoices listed.
  ASSERT_EQ(f_numbers.size(), credited.size() + static_cast<size_t>(issued_ok.load()))
      << "each draft issued at most once, every success numbered";
  EXPECT_LE(issued_ok.load(), 12);
  // In sorted order, a gap or a doubled number would shift a value away from 42 + i, so this one
  // comparison catches both.
  for (size_t i = 0; i < f_numbers.size(); ++i) EXPECT_EQ(f_numbers[i], 42 + static_cast<long long>(i));
  ASSERT_EQ(a_numbers.size(), static_cast<size_t>(credits_ok.load()));
  // Credit notes start at 1: the starting number set above concerns the invoices only.
  for (size_t i = 0; i < a_numbers.size(); ++i) EXPECT_EQ(a_numbers[i], 1 + static_cast<long long>(i));
  for (const std::string& id : blocked) EXPECT_EQ(invoice(id)["status"], "BROUILLON");
}

// Reads the seeded company through the API, as its owner, and counts what its invoices show. A
// change to the demo data that alters these states has to be matched here.
TEST(DemoInvoiceFollowUp, TheDemoCompanysInvoicesHaveAHistory) {
  TestService service("demo");
  const std::string owner = service.sign_in(kDemoOwnerEmail);
  auto read = [&](const std::string& path) { return service.call("GET", path, std::nullopt, owner).data(); };
  std::map<std::string, int> states;
  int credit_notes = 0, with_reminder = 0, paid_deductions = 0;
  const json list = read("/invoices")["invoices"];
  for (const json& summary : list) {
    if (summary["kind"] == "AVOIR") ++credit_notes;
    // Entries without a payment state, such as credit notes, are counted above where needed and
    // then left out.
    if (!summary["state"].is_string()) continue;
    ++states[summary["state"].get<std::string>()];
    const json record = read("/invoices/" + summary["id"].get<std::string>());
    for (const json& reminder : record["paymentReminders"])
      with_reminder += reminder["status"] == "A_VALIDER";
    if (summary["status"] == "EMISE") {
      for (const json& deduction : record["deductions"]) {
        // Follows each deduction of an issued invoice back to the deposit it comes from, and
        // counts those that are paid.
        paid_deductions += read("/invoices/" + deduction["invoiceId"].get<std::string>())["state"] == "PAYEE";
      }
    }
  }
  EXPECT_GE(states["PAYEE"], 2) << "an invoice and a deposit paid";
  EXPECT_GE(states["A_PAYER"], 2) << "among them one partly paid";
  EXPECT_EQ(states["A_REMBOURSER"], 1);
  EXPECT_EQ(states["EN_RETARD"], 1);
  EXPECT_EQ(states["ANNULEE_PAR_AVOIR"], 1);
  EXPECT_EQ(credit_notes, 2);
  EXPECT_EQ(with_reminder, 1) << "the overdue invoice's first reminder waits in the approvals";
  EXPECT_EQ(paid_deductions, 1);
  // The balance's approved e-mail leaves when the service starts.
  json emailed = nullptr;
  // The e-mail leaves in the background, so the list is read again until the issued balance
  // invoice shows it, for up to 100 pauses of 50 ms.
  for (int i = 0; i < 100 && emailed.is_null(); ++i) {
    const json summaries = read("/invoices")["invoices"];
    for (const json& summary : summaries) {
      if (summary["isBalance"] != true || summary["status"] != "EMISE") continue;
      emailed = read("/invoices/" + summary["id"].get<std::string>())["lastEmail"];
    }
    if (emailed.is_null()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_TRUE(emailed.is_object());
  EXPECT_EQ(emailed["to"], "emma.rousseau@exemple.fr");
  // Tests the beginning of the text only, so the rest of the wording is free to change.
  EXPECT_EQ(read("/invoice-settings")["latePenaltyText"].get<std::string>().rfind("Pénalités de retard", 0),
            0u);
}

}  // namespace
}  // namespace ardoxa::testing
