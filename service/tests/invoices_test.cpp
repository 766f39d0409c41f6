// Invoices on the development service: drafts from scratch and from an
// accepted quote, deposits and their VAT split, balance deductions, blockers,
// issuing with the yearly F- numbering, settings, isolation.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "domains/invoices/invoice_document.h"
#include "domains/invoices/invoice_reading.h"
#include "invoice_fixtures.h"

namespace ardoxa::testing {
namespace {

// Shared wrappers for the tests below. The HTTP wrappers hand back the whole Answer instead of
// unwrapping the data, because many tests need the status and error code of a refusal. The client,
// owner, organisation and service used throughout come from the base fixture.
class Invoices : public InvoiceCompany {
protected:
  // Replaces the input of an existing draft, invoice or deposit alike. A successful save answers
  // 204, so callers read the draft again with invoice(id) to see the recomputed totals, blockers
  // and version.
  Answer put(const std::string& id, const json& body) const { return call("PUT", "/invoices/" + id, body); }
  // The body is an empty object: lines, client, site and delay are all taken from the quote.
  // Answers 409 when the quote is not accepted or already has an invoice, even one that is still a
  // draft.
  Answer from_quote(const std::string& quote) const {
    return call("POST", "/quotes/" + quote + "/invoice", json::object());
  }
  // Also sends no input. The new draft starts in mode DEVIS when the quote carries a deposit rate,
  // and in POURCENTAGE with a null value when it does not; a different mode takes a later put.
  Answer deposit_of(const std::string& quote) const {
    return call("POST", "/quotes/" + quote + "/deposit-invoice", json::object());
  }
  // A deposit draft on the quote saved in the given mode, dated today.
  std::string deposit(const std::string& quote, const std::string& mode, const json& value) const {
    // Takes two calls, since creation accepts no mode: the draft is made first, then saved with
    // the wanted mode and value. The checks are EXPECT and not ASSERT because gtest's ASSERT
    // macros return without a value, which does not compile in a function returning a string.
    const Answer created = deposit_of(quote);
    EXPECT_EQ(created.status, 200) << created.body;
    const std::string id = created.data()["id"];
    // Read back for its operationDate, which the save sends again unchanged next to the new mode
    // and value.
    const json draft = invoice(id);
    const Answer saved = put(id, deposit_input(mode, value, draft["operationDate"]));
    EXPECT_EQ(saved.status, 204) << saved.body;
    return id;
  }
};

// The text pdftotext reads from PDF bytes, in reading order.
std::string pdf_text(const std::string& pdf) {
  // The argument's address and the gtest seed go into the directory name. The directory lives only
  // for this call: it is created here and removed with its content before the text is returned.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("ardoxa-invoice-pdf-" + std::to_string(reinterpret_cast<uintptr_t>(&pdf)) + "-" +
                    std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "facture.pdf";
  // The stream is a temporary, destroyed at the end of this statement, so the bytes are flushed
  // and the file closed before pdftotext opens it. Binary mode keeps the PDF bytes untouched.
  std::ofstream(file, std::ios::binary) << pdf;
  // -layout keeps words of one printed row on one text line, and the final dash sends the text to
  // standard output, where the pipe reads it.
  const std::string command = "pdftotext -layout '" + file.string() + "' -";
  // pclose is the deleter, so the process is reaped on every way out. If popen fails the pointer
  // is null, the loop below does not run and the text stays empty, which makes the callers'
  // searches for expected words fail.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string text;
  std::array<char, 4096> buffer{};
  size_t read = 0;
  // fread returns 0 at the end of the output. Only the count just read is appended, because the
  // buffer has no terminator and may still hold bytes of the previous round.
  while (pipe && (read = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
    text.append(buffer.data(), read);
  // Closed by hand before the directory is removed: pclose waits for pdftotext to end, so the file
  // is not deleted while the process may still be reading it.
  pipe.reset();
  std::filesystem::remove_all(dir);
  return text;
}

// Renders an invoice record's PDF in-process, as issuing does.
struct InvoiceReadingFor {
  // Keeps a reference to the service, which must outlive this object, and its own copy of the
  // organisation id.
  InvoiceReadingFor(TestService& service, std::string organization)
      : service_(service), organization_(std::move(organization)) {}
  // Opens a database read, loads the organisation's identity and settings as they stand at the
  // application clock's current time, and renders the given record with them. The result equals
  // the PDF made at issuing only while identity and settings have not changed since, so compare
  // the two before changing either.
  std::string pdf(const json& record) {
    return service_.app().database().read([&](Connection& db) {
      invoices::InvoiceReading reading(db, organization_, service_.app().clock().now());
      return invoices::invoice_pdf(record, {reading.identity, reading.settings});
    });
  }
  TestService& service_;
  std::string organization_;
};

// Takes the record by value, so the caller's copy keeps its fields. What is erased here may differ
// between the answer to issuing and a later reading; everything left has to be identical.
json without_stamp(json record) {
  record.erase("serverTime");
  record.erase("updatedAt");
  record.erase("reminders");
  return record;
}

// One table serves two routes: each bad body is sent once as a new invoice and once as a save of
// an existing draft, with the same status and code expected from both. After each pair the company
// must still have its single draft, unchanged.
TEST_F(Invoices, BadInvoiceInputsAreRefusedAndNothingIsStored) {
  const std::string item = add_item("Pose de parquet");
  const json stored_input = invoice_input(json::array({invoice_line()}), client_, "2026-03-02");
  const json draft = created(stored_input);
  const std::string id = draft["id"];
  // serverTime is dropped because it belongs to the reading and not to the draft. updatedAt stays
  // in, so a refused save that still moved the version would be caught.
  auto stored = [&] {
    json record = invoice(id);
    record.erase("serverTime");
    return record;
  };
  const json before = stored();

  struct Case {
    std::string comment;
    json body;
    int status;
    // Left empty when only the status matters; the loop then skips the code comparison.
    std::string code;
  };
  // Starts from the accepted input and changes one key, so a refusal can come only from that key.
  // A key the input does not have is added, which is how the unknown key case is built.
  auto with = [&](const std::string& key, const json& value) {
    json body = stored_input;
    body[key] = value;
    return body;
  };
  auto line_with = [&](const std::string& key, const json& value) {
    json line = invoice_line();
    // Here null means the key is absent: line_with("nature", nullptr) sends a line with no nature
    // at all. catalogItemId is the exception, because null is a value for that key and is written
    // as such.
    if (value.is_null() && key != "catalogItemId") {
      line.erase(key);
    } else {
      line[key] = value;
    }
    return with("lines", json::array({line}));
  };
  json too_many = json::array();
  // 201 lines is one more than the largest count accepted, so this checks the exact edge.
  for (int i = 0; i < 201; ++i) too_many.push_back(invoice_line());
  // Most cases sit one step outside a limit: 301 characters, 61 days, a price of -1. In the
  // TOTAL_TROP_GRAND case both lines hold the highest quantity and price that the shared vectors
  // test treats as sendable. Each line comes to 1000000 × 1000000,00 €, so it is the total that is
  // refused.
  const std::vector<Case> cases = {
      {"a place of 301 characters", with("site", std::string(301, 'a')), 400, "LIEU_INVALIDE"},
      {"a purchase order of 61 characters", with("purchaseOrder", std::string(61, 'b')), 400,
       "BON_DE_COMMANDE_INVALIDE"},
      {"a note of 1001 characters", with("note", std::string(1001, 'c')), 400, "NOTE_INVALIDE"},
      {"a delay of 61 days", with("paymentDays", 61), 400, "DELAI_INVALIDE"},
      {"a negative delay", with("paymentDays", -1), 400, "DELAI_INVALIDE"},
      {"not a date", with("operationDate", "02/03/2026"), 400, "DATE_INVALIDE"},
      {"201 lines", with("lines", too_many), 400, "TROP_DE_LIGNES"},
      {"a line without nature", line_with("nature", nullptr), 400, "NATURE_INVALIDE"},
      {"an unknown nature", line_with("nature", "TRAVAUX"), 400, "NATURE_INVALIDE"},
      {"an empty label", line_with("label", ""), 400, "DESIGNATION_INVALIDE"},
      {"a label of 201 characters", line_with("label", std::string(201, 'd')), 400, "DESIGNATION_INVALIDE"},
      {"an unknown unit", line_with("unit", "TONNE"), 400, "UNITE_INCONNUE"},
      {"half a piece",
       [&] {
         // line_with changes a single key, so the quantity is set on the finished body. Quantities
         // are in thousandths: 1500 is 1.5, which a unit counted in whole pieces refuses.
         json body = line_with("unit", "PIECE");
         body["lines"][0]["qtyMilli"] = 1500;
         return body;
       }(),
       400, "UNITE_ENTIERE"},
      {"a zero quantity", line_with("qtyMilli", 0), 400, "QUANTITE_INVALIDE"},
      {"a negative price", line_with("unitPriceCents", -1), 400, "PRIX_INVALIDE"},
      {"an unknown VAT category", line_with("vatCategory", "LUXE"), 400, "CATEGORIE_TVA_INCONNUE"},
      {"a total sent by the device",
       [&] {
         // Line totals are computed by the service. A line that brings its own is refused as a
         // whole rather than having the extra key ignored.
         json body = stored_input;
         body["lines"][0]["lineTotalCents"] = 9000;
         return body;
       }(),
       400, ""},
      {"an unknown key", with("totalTtcCents", 10800), 400, ""},
      {"another organisation's client (unknown)", with("clientId", "0b7c8e2a-1d3f-4a5b-9c6d-7e8f9a0b1c2d"),
       400, "CLIENT_INTROUVABLE"},
      {"an item that is not one", line_with("catalogItemId", "0b7c8e2a-1d3f-4a5b-9c6d-7e8f9a0b1c2d"), 400,
       "ARTICLE_INTROUVABLE"},
      {"a total above the limit",
       with("lines", json::array({invoice_line(1000000000, 100000000), invoice_line(1000000000, 100000000)})),
       400, "TOTAL_TROP_GRAND"},
      {"not an object", json::array(), 400, "JSON_INVALIDE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comment);
    const Answer created_answer = call("POST", "/invoices", c.body);
    EXPECT_EQ(created_answer.status, c.status) << created_answer.body;
    if (!c.code.empty()) {
      EXPECT_EQ(created_answer.error(), c.code);
    }
    const Answer saved = put(id, c.body);
    EXPECT_EQ(saved.status, c.status) << saved.body;
    if (!c.code.empty()) {
      EXPECT_EQ(saved.error(), c.code);
    }
    // Still the one draft created at the top: the refused POST added nothing.
    EXPECT_EQ(list().size(), 1u);
    EXPECT_EQ(stored(), before);
  }
  // A deposit's shape on an invoice draft is refused too.
  EXPECT_EQ(put(id, deposit_input("POURCENTAGE", 3000)).status, 400);
  EXPECT_EQ(stored(), before);
  // A whole catalogue line is accepted.
  json line = invoice_line();
  line["catalogItemId"] = item;
  EXPECT_EQ(put(id, invoice_input(json::array({line}), client_)).status, 204);
}

// Runs a shared file of money examples through the HTTP API. Each vector that can be sent becomes
// a company VAT setup plus a draft, and the draft's totals must equal the expected ones to the
// cent. Vectors the API would refuse as input are skipped, since they could not produce a draft.
TEST_F(Invoices, TotalsFollowTheSharedMoneyVectors) {
  std::ifstream in(std::string(ARDOXA_TESTDATA_DIR) + "/amounts/document-totals.json");
  const json vectors = json::parse(in).at("documentTotals");
  // A company confirms one rate per category, so these four names allow at most four different
  // rates in one vector; a vector with more is skipped.
  const std::vector<std::string> categories = {"NORMAL", "INTERMEDIAIRE", "REDUIT", "PARTICULIER"};
  int checked = 0;
  for (const json& v : vectors) {
    std::vector<long long> rates;
    bool sendable = v.at("lines").size() <= 200 && !v.contains("error");
    for (const json& line : v.at("lines")) {
      // The order matters: the three type checks come first and && stops at the first failure, so
      // no fractional value reaches the range comparisons. The ranges are those of an invoice
      // line: quantity from 1 to 1000000000 thousandths, price from 0 to 100000000 cents, rate
      // from 0 to 10000 basis points.
      sendable = sendable && line["qtyMilli"].is_number_integer() && line["vatBp"].is_number_integer() &&
                 line["unitPriceCents"].is_number_integer() && line["qtyMilli"] >= 1 &&
                 line["qtyMilli"] <= 1000000000 && line["unitPriceCents"] >= 0 &&
                 line["unitPriceCents"] <= 100000000 && line["vatBp"] >= 0 && line["vatBp"] <= 10000;
      if (!sendable) break;
      const long long rate = line["vatBp"];
      // Keeps each rate once, in order of first appearance. The index here is also the index into
      // categories: lines at 2000, 1000 and 2000 give {2000, 1000}, so NORMAL stands for 20 % and
      // INTERMEDIAIRE for 10 % in this vector, whatever the names suggest.
      if (std::find(rates.begin(), rates.end(), rate) == rates.end()) rates.push_back(rate);
    }
    if (!sendable || rates.size() > categories.size()) continue;
    SCOPED_TRACE(v["name"].get<std::string>());
    std::vector<company::RateRow> rows;
    for (size_t i = 0; i < rates.size(); ++i) rows.push_back(vat_rate_row(categories[i], rates[i]));
    // Must come before the draft is created: lines carry a category and not a rate, so the draft's
    // VAT depends on the rates confirmed at that moment. Each vector replaces the setup left by
    // the one before.
    confirm(rows, v["chargesVat"] ? "YES" : "NO");
    json lines = json::array();
    for (const json& line : v["lines"]) {
      // Finds the line's category through the position of its rate. The search always succeeds,
      // because the loop above added every rate of this vector. When no VAT is charged the
      // position is not used and each line is sent as NORMAL.
      const auto at = std::find(rates.begin(), rates.end(), line["vatBp"].get<long long>()) - rates.begin();
      lines.push_back(invoice_line(line["qtyMilli"], line["unitPriceCents"],
                                   v["chargesVat"] ? categories[at] : std::string("NORMAL")));
    }
    const json draft = created(invoice_input(lines));
    const json& expected = v["expected"];
    json totals = json::array();
    for (const json& line : draft["lines"]) totals.push_back(line["lineTotalCents"]);
    EXPECT_EQ(totals, expected["lineTotalsCents"]);
    // The split by rate is compared only when VAT is charged; the three totals below are compared
    // in both cases.
    if (v["chargesVat"]) {
      EXPECT_EQ(draft["byRate"], expected["byRate"]);
    }
    EXPECT_EQ(draft["totalHtCents"], expected["totalHtCents"]);
    EXPECT_EQ(draft["totalVatCents"], expected["totalVatCents"]);
    EXPECT_EQ(draft["totalTtcCents"], expected["totalTtcCents"]);
    EXPECT_EQ(draft["chargesVat"], v["chargesVat"]);
    ++checked;
  }
  // Guards against an empty pass: if the file or the limits changed so that nearly all vectors
  // were skipped, the loop would check next to nothing and still succeed.
  EXPECT_GE(checked, 8);
}

// Takes one draft through several states by saving it again and again: no rates, complete,
// incomplete client with an old date, no lines. Blockers do not prevent saving; they are reported
// on the draft and only stop issuing.
TEST_F(Invoices, ADraftCarriesItsNaturesVersionsAndBlockers) {
  // Without rates the VAT is unknown and the rate missing per line.
  confirm({}, "YES");
  json draft = created(invoice_input(json::array({invoice_line(2000, 4500, "NORMAL", "BIEN")})));
  EXPECT_EQ(draft["status"], "BROUILLON");
  EXPECT_EQ(draft["kind"], "FACTURE");
  EXPECT_EQ(draft["number"], nullptr);
  EXPECT_EQ(draft["state"], nullptr);
  EXPECT_EQ(draft["vatKnown"], false);
  EXPECT_EQ(draft["lines"][0]["vatBp"], nullptr);
  EXPECT_EQ(draft["operationNature"], "BIENS");
  // No client: blocked as an incomplete client.
  EXPECT_EQ(draft["issueBlockers"][0], "CLIENT_INCOMPLET");
  // Only its presence is checked, not its position, while the client blocker above must come first
  // in the list.
  EXPECT_NE(std::find(draft["issueBlockers"].begin(), draft["issueBlockers"].end(), "TAUX_NON_CONFIRMES"),
            draft["issueBlockers"].end());

  confirm_mainland();
  const std::string id = draft["id"];
  // updatedAt serves as the draft's version. The timestamps share one fixed-width format, so
  // comparing them as strings below is the same as comparing them in time.
  std::string version = draft["updatedAt"];
  // Two saves in a row both move the version.
  for (int i = 0; i < 2; ++i) {
    // Both rounds send the same content, so the second one shows that the version moves even when
    // nothing in the draft changes, and even when the saves follow each other at once.
    ASSERT_EQ(put(id, invoice_input(json::array({invoice_line(2000, 4500, "NORMAL", "BIEN"),
                                                 invoice_line(1000, 10000, "INTERMEDIAIRE", "SERVICE")}),
                                    client_))
                  .status,
              204);
    draft = invoice(id);
    EXPECT_GT(draft["updatedAt"].get<std::string>(), version);
    version = draft["updatedAt"];
  }
  EXPECT_EQ(draft["operationNature"], "BIENS_ET_SERVICES");
  EXPECT_EQ(draft["lines"][0]["vatBp"], 2000);
  // 2 × 45,00 € plus 1 × 100,00 € is 190,00 € before VAT. The VAT is 20 % of 90,00 €, or 18,00 €,
  // plus 10 % of 100,00 €, or 10,00 €, which gives 218,00 € in all.
  EXPECT_EQ(draft["totalHtCents"], 19000);
  EXPECT_EQ(draft["totalVatCents"], 1800 + 1000);
  EXPECT_EQ(draft["totalTtcCents"], 21800);
  // The client is complete, the date unset: nothing stands in the way.
  EXPECT_EQ(draft["issueBlockers"], json::array());

  // A client without postal code, a date more than a year ago, a line at zero.
  const std::string partial =
      call("POST", "/clients", json{{"name", "Sans adresse"}, {"kind", "PARTICULIER"}}).data()["id"];
  ASSERT_EQ(put(id, invoice_input(json::array({invoice_line(1000, 0)}), partial, "2020-01-01")).status, 204);
  draft = invoice(id);
  EXPECT_EQ(draft["issueBlockers"], json::parse(R"(["CLIENT_INCOMPLET", "DATE_TRAVAUX_INVALIDE"])"));
  // A line at zero is a reminder and not a blocker: it is shown to the user but does not appear in
  // the list above.
  EXPECT_EQ(draft["reminders"], json::parse(R"(["LIGNE_A_ZERO"])"));
  // Two blockers stand, and issuing answers with the first one as its error code. The order of the
  // list therefore decides what the user is told.
  EXPECT_EQ(issue(id).error(), "CLIENT_INCOMPLET");
  EXPECT_EQ(invoice(id)["status"], "BROUILLON");

  // No lines.
  ASSERT_EQ(put(id, invoice_input(json::array(), client_)).status, 204);
  EXPECT_EQ(invoice(id)["issueBlockers"], json::parse(R"(["AUCUNE_LIGNE"])"));
  EXPECT_EQ(issue(id).error(), "AUCUNE_LIGNE");
}

// The blocker comes from the company's settings and not from the invoice, which is complete in
// itself.
TEST_F(Invoices, MissingSettingsBlockIssuing) {
  json settings = invoice_settings_body();
  settings["vatNumber"] = nullptr;
  settings["vatNumberConfirmed"] = false;
  ASSERT_EQ(call("PUT", "/invoice-settings", settings).status, 204);
  const std::string id = created(invoice_input(json::array({invoice_line()}), client_))["id"];
  EXPECT_EQ(invoice(id)["issueBlockers"], json::parse(R"(["TVA_NUMERO_MANQUANT"])"));
  const Answer refused = issue(id);
  EXPECT_EQ(refused.status, 409);
  EXPECT_EQ(refused.error(), "TVA_NUMERO_MANQUANT");
  // Without VAT charged, no VAT number is needed.
  confirm({vat_rate_row("NORMAL", 2000)}, "NO");
  // The draft was not saved again since the previous reading. Blockers and totals of a draft are
  // worked out from the current company setup, so a change there shows up at once.
  EXPECT_EQ(invoice(id)["issueBlockers"], json::array());
  EXPECT_EQ(invoice(id)["totalVatCents"], 0);
}

// Follows a quote from refusal to invoice and back: not accepted, unknown, accepted and invoiced,
// blocked from a second invoice and from cancelling, then free again once the draft is discarded.
TEST_F(Invoices, QuoteOperationsRefuseQuotesThatCannotBeInvoiced) {
  // A quote still a draft.
  const json draft_quote = call("POST", "/quotes",
                                json{{"clientId", client_},
                                     {"site", nullptr},
                                     {"note", nullptr},
                                     {"validityDays", 30},
                                     {"depositBp", nullptr},
                                     {"lines", json::array({quote_line(1000, 10000)})},
                                     {"editedAt", "2026-03-02T09:00:00.000Z"},
                                     {"baseEditedAt", nullptr},
                                     {"localDraftId", "7c1d2e3f-4a5b-4c6d-8e7f-900000000001"}})
                               .data();
  EXPECT_EQ(from_quote(draft_quote["id"]).error(), "DEVIS_PAS_ACCEPTE");
  EXPECT_EQ(deposit_of(draft_quote["id"]).error(), "DEVIS_PAS_ACCEPTE");
  // An unknown quote is 404, unlike a known quote in the wrong state, which is a conflict with a
  // code.
  EXPECT_EQ(from_quote("0b7c8e2a-1d3f-4a5b-9c6d-7e8f9a0b1c2d").status, 404);

  // Used on the first quote line only. The line tied to this ARTICLE becomes a BIEN on the
  // invoice, while the second line, without an item, becomes a SERVICE.
  const std::string item = add_item("Parquet chêne", "ARTICLE", 4000, "M2");
  const std::string quote = accepted_quote(
      json::array({quote_line(3000, 4000, "NORMAL", item, "M2"), quote_line(1000, 25000, "INTERMEDIAIRE")}));
  const Answer first = from_quote(quote);
  ASSERT_EQ(first.status, 200) << first.body;
  const json invoice_draft = first.data();
  EXPECT_EQ(invoice_draft["quote"]["id"], quote);
  EXPECT_EQ(invoice_draft["client"]["id"], client_);
  EXPECT_EQ(invoice_draft["site"], "14 rue Sainte-Hélène, 69002 Lyon");
  EXPECT_EQ(invoice_draft["paymentDays"], 30);
  ASSERT_EQ(invoice_draft["lines"].size(), 2u);
  EXPECT_EQ(invoice_draft["lines"][0]["nature"], "BIEN");
  EXPECT_EQ(invoice_draft["lines"][1]["nature"], "SERVICE");
  EXPECT_EQ(invoice_draft["operationDate"].is_string(), true);
  // A second invoice of the same quote, while the first is a draft.
  EXPECT_EQ(from_quote(quote).status, 409);
  EXPECT_EQ(from_quote(quote).error(), "DEVIS_DEJA_FACTURE");
  // The quote knows its invoice.
  const json quote_record = get("/quotes/" + quote);
  EXPECT_EQ(quote_record["invoice"]["id"], invoice_draft["id"]);
  // The quote cannot be cancelled while it has an invoice.
  const Answer cancel = call("POST", "/quotes/" + quote + "/cancel", json::object());
  EXPECT_EQ(cancel.status, 409);
  EXPECT_EQ(cancel.error(), "FACTURE_EXISTE");
  EXPECT_EQ(get("/quotes/" + quote)["status"], "ACCEPTE");
  // Discarded, it is gone from the list and from its quote, and can be made again.
  const std::string id = invoice_draft["id"];
  EXPECT_EQ(call("POST", "/invoices/" + id + "/discard", json::object()).status, 204);
  // A discarded draft answers like an id that never existed.
  EXPECT_EQ(call("GET", "/invoices/" + id).status, 404);
  EXPECT_EQ(list().size(), 0u);
  EXPECT_EQ(get("/quotes/" + quote)["invoice"], nullptr);
  EXPECT_EQ(from_quote(quote).status, 200);
}

// Saves the same draft in each mode in turn and checks that the amount, its HT and VAT parts and
// its split by rate agree to the cent. The quote is untouched meanwhile, so each save is computed
// afresh from its total of 175000 cents and not from the previous deposit.
TEST_F(Invoices, DepositModesSplitTheirVatInProportion) {
  // 1 000 € HT at 20 % and 500 € HT at 10 %: 1 200 € + 550 € = 1 750 € TTC.
  const std::string quote = accepted_quote(
      json::array({quote_line(1000, 100000, "NORMAL"), quote_line(1000, 50000, "INTERMEDIAIRE")}), 3000);
  const Answer created_deposit = deposit_of(quote);
  ASSERT_EQ(created_deposit.status, 200) << created_deposit.body;
  json draft = created_deposit.data();
  const std::string id = draft["id"];
  EXPECT_EQ(draft["kind"], "ACOMPTE");
  EXPECT_EQ(draft["deposit"]["mode"], "DEVIS");
  EXPECT_EQ(draft["deposit"]["quoteDepositBp"], 3000);
  EXPECT_EQ(draft["deposit"]["quoteTotalTtcCents"], 175000);
  EXPECT_EQ(draft["deposit"]["alreadyRequestedCents"], 0);
  EXPECT_EQ(draft["deposit"]["remainingCents"], 175000);

  struct Case {
    std::string mode;
    // Its unit depends on the mode: nothing for DEVIS, where the rate comes from the quote, basis
    // points for POURCENTAGE, and cents including VAT for MONTANT.
    json value;
    long long ttc;
  };
  const std::vector<Case> cases = {
      {"DEVIS", nullptr, 52500},     // 30 %
      {"POURCENTAGE", 1250, 21875},  // 12,5 %
      {"POURCENTAGE", 3333, 58328},  // 1 750 × 0,3333 = 583,2750 → 583,28
      {"MONTANT", 15050, 15050},     // 150,50 €
      {"MONTANT", 1, 1},             // one cent
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode + " " + c.value.dump());
    ASSERT_EQ(put(id, deposit_input(c.mode, c.value, draft["operationDate"])).status, 204);
    const json d = invoice(id);
    EXPECT_EQ(d["deposit"]["mode"], c.mode);
    EXPECT_EQ(d["deposit"]["value"], c.value);
    EXPECT_EQ(d["totalTtcCents"], c.ttc);
    // HT and VAT must add up exactly to the amount asked. Rounding each rate separately could lose
    // or add a cent, so this would fail if the remainder were not given to one of them.
    EXPECT_EQ(d["totalHtCents"].get<long long>() + d["totalVatCents"].get<long long>(), c.ttc);
    long long ht = 0;
    long long vat = 0;
    // Stays at zero if the split has no 20 % entry. For the one cent deposit the exact share is
    // 0.69 cent, so 0 and 1 both fall within the tolerance below.
    long long ttc_share_20 = 0;
    for (const json& rate : d["byRate"]) {
      ht += rate["baseCents"].get<long long>();
      vat += rate["vatCents"].get<long long>();
      if (rate["vatBp"] == 2000)
        ttc_share_20 = rate["baseCents"].get<long long>() + rate["vatCents"].get<long long>();
    }
    EXPECT_EQ(ht, d["totalHtCents"]);
    EXPECT_EQ(vat, d["totalVatCents"]);
    // The 20 % part of the quote is 1 200 / 1 750 of its TTC; the remainder goes to it.
    EXPECT_NEAR(static_cast<double>(ttc_share_20), c.ttc * 1200.0 / 1750.0, 1.0);
  }
  // A bad value in each mode is refused and the draft keeps its last mode.
  EXPECT_EQ(put(id, deposit_input("POURCENTAGE", 0)).error(), "VALEUR_INVALIDE");
  EXPECT_EQ(put(id, deposit_input("POURCENTAGE", 10001)).error(), "VALEUR_INVALIDE");
  EXPECT_EQ(put(id, deposit_input("MONTANT", nullptr)).error(), "VALEUR_INVALIDE");
  EXPECT_EQ(put(id, deposit_input("DEVIS", 3000)).error(), "VALEUR_INVALIDE");
  EXPECT_EQ(put(id, deposit_input("TOUT", nullptr)).error(), "MODE_INVALIDE");
  EXPECT_EQ(put(id, invoice_input()).status, 400);
  // The last accepted save was the one cent MONTANT case, so a value of 1 shows that none of the
  // six refused bodies was applied, even in part.
  EXPECT_EQ(invoice(id)["deposit"]["value"], 1);
}

TEST_F(Invoices, DepositsWithoutRateOrBeyondTheQuoteAreStopped) {
  const std::string quote = accepted_quote(json::array({quote_line(1000, 100000, "NORMAL")}));
  const json draft = deposit_of(quote).data();
  const std::string id = draft["id"];
  // Without a deposit rate on the quote, a new deposit asks a percentage.
  EXPECT_EQ(draft["deposit"]["mode"], "POURCENTAGE");
  EXPECT_EQ(draft["deposit"]["value"], nullptr);
  EXPECT_EQ(draft["deposit"]["quoteDepositBp"], nullptr);
  // The body is well formed, and the same body is accepted for a quote with a deposit rate. It is
  // the quote's state that rules it out, hence 409 and a code of its own rather than 400.
  const Answer no_rate = put(id, deposit_input("DEVIS", nullptr, draft["operationDate"]));
  EXPECT_EQ(no_rate.status, 409);
  EXPECT_EQ(no_rate.error(), "ACOMPTE_NON_PREVU");

  // More than the quote's 1 200 € TTC is saved, and blocks issuing.
  ASSERT_EQ(put(id, deposit_input("MONTANT", 130000, draft["operationDate"])).status, 204);
  const json too_large = invoice(id);
  EXPECT_EQ(too_large["totalTtcCents"], 130000);
  EXPECT_EQ(too_large["issueBlockers"], json::parse(R"(["ACOMPTE_TROP_GRAND"])"));
  EXPECT_EQ(issue(id).error(), "ACOMPTE_TROP_GRAND");

  // 40 % issued; the next deposit sees what was already asked.
  ASSERT_EQ(put(id, deposit_input("POURCENTAGE", 4000, draft["operationDate"])).status, 204);
  // 40 % of 1 200 € is 480 €. It has to be issued before the next deposit is created, so that the
  // second one starts with 48000 cents requested and 72000 remaining.
  ASSERT_EQ(issue(id).status, 200);
  const json second = deposit_of(quote).data();
  EXPECT_EQ(second["deposit"]["alreadyRequestedCents"], 48000);
  EXPECT_EQ(second["deposit"]["remainingCents"], 72000);
  // One cent above the remaining 72000. As before, the save succeeds and the excess appears only
  // as a blocker.
  ASSERT_EQ(put(second["id"], deposit_input("MONTANT", 72001, second["operationDate"])).status, 204);
  EXPECT_EQ(invoice(second["id"])["issueBlockers"], json::parse(R"(["ACOMPTE_TROP_GRAND"])"));
  // The quote lists its deposits with their states; an issued one stops its cancelling.
  const json deposits = get("/quotes/" + quote)["deposits"];
  ASSERT_EQ(deposits.size(), 2u);
  EXPECT_EQ(call("POST", "/quotes/" + quote + "/cancel", json::object()).error(), "FACTURE_EXISTE");
}

// Follows one quote through its whole billing and watches the yearly sequence. Deposit, balance
// and plain invoice share one counter, and the refused attempts in between must leave no gap: the
// numbers end in 0001, 0002 and 0003.
TEST_F(Invoices, ADepositThenItsBalanceTakeConsecutiveNumbers) {
  const std::string quote = accepted_quote(
      json::array({quote_line(1000, 100000, "NORMAL"), quote_line(1000, 50000, "INTERMEDIAIRE")}), 3000);
  const std::string deposit_id = deposit(quote, "DEVIS", nullptr);
  // A stale version is refused and consumes no number.
  const json shown = invoice(deposit_id);
  const Answer stale =
      call("POST", "/invoices/" + deposit_id + "/issue",
           json{{"updatedAt", "2020-01-01T00:00:00.000Z"}, {"totalTtcCents", shown["totalTtcCents"]}});
  EXPECT_EQ(stale.status, 409);
  EXPECT_EQ(stale.error(), "FACTURE_CHANGEE");
  // Here the version is right and only the total is off, by one cent. The caller has to send back
  // both values it was shown, and a difference in either one stops the issuing.
  const Answer wrong_total = call("POST", "/invoices/" + deposit_id + "/issue",
                                  json{{"updatedAt", shown["updatedAt"]},
                                       {"totalTtcCents", shown["totalTtcCents"].get<long long>() + 1}});
  EXPECT_EQ(wrong_total.error(), "FACTURE_CHANGEE");
  // A timestamp that cannot be parsed is a malformed request, 400, and is kept apart from a
  // well-formed but outdated one, 409.
  EXPECT_EQ(
      call("POST", "/invoices/" + deposit_id + "/issue", json{{"updatedAt", "hier"}, {"totalTtcCents", 1}})
          .status,
      400);

  const Answer issued_deposit = issue(deposit_id);
  ASSERT_EQ(issued_deposit.status, 200) << issued_deposit.body;
  const json d = issued_deposit.data();
  // Taken from the issue date so that the expected numbers hold in whichever year the tests run.
  const std::string year = d["issuedOn"].get<std::string>().substr(0, 4);
  EXPECT_EQ(d["number"], "F-" + year + "-0001");
  EXPECT_EQ(d["status"], "EMISE");
  EXPECT_EQ(d["state"], "A_PAYER");
  EXPECT_EQ(d["deposit"], nullptr);
  EXPECT_EQ(d["totalTtcCents"], 52500);
  // Once issued, save, discard and issue answer PAS_UN_BROUILLON.
  EXPECT_EQ(put(deposit_id, deposit_input("MONTANT", 100)).error(), "PAS_UN_BROUILLON");
  EXPECT_EQ(call("POST", "/invoices/" + deposit_id + "/discard", json::object()).error(), "PAS_UN_BROUILLON");
  EXPECT_EQ(issue(deposit_id).error(), "PAS_UN_BROUILLON");

  // The balance deducts the deposit rate by rate.
  const Answer balance_answer = from_quote(quote);
  ASSERT_EQ(balance_answer.status, 200) << balance_answer.body;
  json balance = balance_answer.data();
  EXPECT_EQ(balance["worksTotals"]["totalTtcCents"], 175000);
  ASSERT_EQ(balance["deductions"].size(), 1u);
  EXPECT_EQ(balance["deductions"][0]["number"], d["number"]);
  EXPECT_EQ(balance["deductions"][0]["totalTtcCents"], 52500);
  EXPECT_EQ(balance["deductions"][0]["paid"], false);
  EXPECT_EQ(balance["totalTtcCents"], 175000 - 52500);
  EXPECT_EQ(balance["totalHtCents"], 150000 - d["totalHtCents"].get<long long>());
  EXPECT_EQ(balance["totalVatCents"], 25000 - d["totalVatCents"].get<long long>());
  // Entries are matched by rate rather than by position. At 20 % the works' base of 100000 less
  // the deposit's 30000 leaves 70000; at 10 % it is 50000 less 15000, or 35000. Deducting only
  // from the grand total would leave these bases wrong.
  for (const json& rate : balance["byRate"]) {
    for (const json& works : balance["worksTotals"]["byRate"]) {
      if (works["vatBp"] != rate["vatBp"]) continue;
      for (const json& deducted : d["byRate"]) {
        if (deducted["vatBp"] != rate["vatBp"]) continue;
        EXPECT_EQ(rate["baseCents"],
                  works["baseCents"].get<long long>() - deducted["baseCents"].get<long long>());
      }
    }
  }
  const json summaries = list();
  // Finds both entries by id, without relying on the order of the list. The balance is still a
  // draft here, so the flag does not wait for issuing.
  for (const json& summary : summaries) {
    if (summary["id"] == balance["id"]) {
      EXPECT_EQ(summary["isBalance"], true);
    }
    if (summary["id"] == deposit_id) {
      EXPECT_EQ(summary["isBalance"], false);
    }
  }

  const Answer issued_balance = issue(balance["id"]);
  ASSERT_EQ(issued_balance.status, 200) << issued_balance.body;
  EXPECT_EQ(issued_balance.data()["number"], "F-" + year + "-0002");
  EXPECT_EQ(issued_balance.data()["dueOn"].is_string(), true);
  // No deposit once the balance is issued.
  EXPECT_EQ(deposit_of(quote).error(), "SOLDE_DEJA_EMIS");
  EXPECT_EQ(from_quote(quote).error(), "DEVIS_DEJA_FACTURE");
  // A refused issue consumed no number: an invoice from scratch takes the next one.
  const std::string plain = created(invoice_input(json::array({invoice_line()}), client_))["id"];
  EXPECT_EQ(issue(plain).data()["number"], "F-" + year + "-0003");
  // Closed once numbers have been given out; a company that has issued nothing has it open, as the
  // settings test shows.
  EXPECT_EQ(get("/invoice-settings")["counterStartOpen"], false);
}

// Both drafts exist side by side, and the order of issuing decides. Once the balance is out, a
// deposit prepared earlier can no longer be issued, and it must not have taken a number on the
// way.
TEST_F(Invoices, ADepositDraftCannotBeIssuedOnceTheBalanceIs) {
  const std::string quote = accepted_quote(json::array({quote_line(1000, 100000, "NORMAL")}), 3000);
  const std::string late = deposit(quote, "DEVIS", nullptr);
  const std::string balance = from_quote(quote).data()["id"];
  ASSERT_EQ(issue(balance).status, 200);
  const Answer refused = issue(late);
  EXPECT_EQ(refused.status, 409);
  EXPECT_EQ(refused.error(), "SOLDE_DEJA_EMIS");
  EXPECT_EQ(invoice(late)["number"], nullptr);
}

TEST_F(Invoices, DeductionsBeyondTheWorksBlockTheBalance) {
  // 6000 basis points of 1 200 € gives the 720 € deposit, deliberately more than the works that
  // remain after the cut below.
  const std::string quote = accepted_quote(json::array({quote_line(1000, 100000, "NORMAL")}), 6000);
  ASSERT_EQ(issue(deposit(quote, "DEVIS", nullptr)).status, 200);  // 720 €
  const std::string balance = from_quote(quote).data()["id"];
  // The balance draft is cut down to 500 € HT: 600 € TTC of works, 720 € deducted.
  json lines = invoice(balance)["lines"];
  // The lines come from a reading and go back as input. Reading adds computed fields that the line
  // input does not have, and a line carrying its lineTotalCents is refused, so these keys are
  // removed first. A new computed field on lines would have to be added here too.
  for (json& line : lines) {
    for (const char* key : {"id", "creditedLineId", "backToStock", "vatBp", "lineTotalCents",
                            "creditableQtyMilli", "stocked"}) {
      line.erase(key);
    }
  }
  lines[0]["unitPriceCents"] = 50000;
  json body = invoice_input(lines, client_);
  // The save is accepted although the deductions now exceed the works; only issuing is stopped.
  ASSERT_EQ(put(balance, body).status, 204);
  const json draft = invoice(balance);
  EXPECT_EQ(draft["worksTotals"]["totalTtcCents"], 60000);
  EXPECT_EQ(draft["issueBlockers"], json::parse(R"(["ACOMPTES_SUPERIEURS"])"));
  EXPECT_EQ(issue(balance).error(), "ACOMPTES_SUPERIEURS");
}

// An issued invoice is a fixed copy. The test changes the two sources a draft would follow, the
// client's card and the VAT rates, and then compares the whole record with the one returned at
// issuing.
TEST_F(Invoices, AnIssuedInvoiceKeepsWhatWasIssued) {
  const std::string id = created(invoice_input(json::array({invoice_line(2000, 4500)}), client_))["id"];
  const json issued = issue(id).data();
  ASSERT_EQ(issued["status"], "EMISE");
  // Nothing has been credited yet, so the full quantity of 2 units is still open to a credit.
  EXPECT_EQ(issued["lines"][0]["creditableQtyMilli"], 2000);
  EXPECT_EQ(issued["lines"][0]["vatBp"], 2000);
  EXPECT_EQ(issued["issueBlockers"], json::array());
  // The client's card and the rates change afterwards; the invoice does not.
  ASSERT_EQ(call("PUT", "/clients/" + client_,
                 json{{"name", "Hélène Bérard-Roux"},
                      {"addressLine1", "1 place Bellecour"},
                      {"postalCode", "69002"},
                      {"city", "Lyon"},
                      {"kind", "PARTICULIER"}})
                .status,
            200);
  // NORMAL goes from 20 % to 25 %. A draft would be recomputed, but the issued line keeps its 2000
  // basis points and its total.
  confirm({vat_rate_row("NORMAL", 2500)});
  const json later = invoice(id);
  EXPECT_EQ(later["client"]["name"], "Hélène Bérard");
  EXPECT_EQ(later["lines"], issued["lines"]);
  EXPECT_EQ(later["totalTtcCents"], issued["totalTtcCents"]);
  EXPECT_EQ(without_stamp(later), without_stamp(issued));
}

TEST_F(Invoices, SettingsHaveDefaultsAndAProposedVatNumber) {
  // A second service with a new owner, used to see the defaults of a company that has saved its
  // identity but no invoice settings. From the spaced VAT number on, the test works on the
  // fixture's own company again.
  TestService fresh;
  const std::string owner = fresh.new_owner("neuf@factures.fr", "Neuf");
  ASSERT_EQ(fresh.call("PUT", "/company/identity", identity(), owner).status, 204);
  const json defaults = fresh.call("GET", "/invoice-settings", std::nullopt, owner).data();
  EXPECT_EQ(defaults["paymentDays"], 30);
  EXPECT_EQ(defaults["vatNumber"], nullptr);
  // SIREN 842315760: key (12 + 3 × (842315760 mod 97)) mod 97.
  const long long key = (12 + 3 * (842315760LL % 97)) % 97;
  char expected[20];
  std::snprintf(expected, sizeof expected, "FR%02lld842315760", key);
  EXPECT_EQ(defaults["proposedVatNumber"], expected);
  EXPECT_EQ(defaults["counterStartOpen"], true);

  json body = invoice_settings_body();
  // Lower case and spaces are accepted and normalised on saving. The number kept is the one typed,
  // not the proposed one.
  body["vatNumber"] = "fr 58 842 315 760";
  ASSERT_EQ(call("PUT", "/invoice-settings", body).status, 204);
  EXPECT_EQ(get("/invoice-settings")["vatNumber"], "FR58842315760");
  struct Case {
    const char* key;
    json value;
  };
  const std::vector<Case> bad = {{"paymentDays", 61},
                                 {"vatNumber", "FR"},
                                 {"shareCapitalCents", 0},
                                 {"latePenaltyText", nullptr},
                                 {"vatOnDebits", "oui"}};
  for (const Case& c : bad) {
    SCOPED_TRACE(c.key);
    // Each round starts from a valid body, so a refusal is due to the single field changed.
    json refused = invoice_settings_body();
    refused[c.key] = c.value;
    EXPECT_EQ(call("PUT", "/invoice-settings", refused).status, 400);
  }
  json unknown = invoice_settings_body();
  unknown["bic"] = "X";
  EXPECT_EQ(call("PUT", "/invoice-settings", unknown).status, 400);
  // Still the number saved before the refused bodies, so none of them overwrote the settings.
  EXPECT_EQ(get("/invoice-settings")["vatNumber"], "FR58842315760");
}

// Two different barriers. The owner of another company gets 404, the same answer as for an unknown
// id, while a field user of this company is known but not allowed, and gets 403.
TEST_F(Invoices, StayWithinTheirCompanyAndTheirOwner) {
  const std::string id = created(invoice_input(json::array({invoice_line()}), client_))["id"];
  const std::string quote = accepted_quote(json::array({quote_line(1000, 10000)}), 3000);
  const std::string other = service_.new_owner("autre@factures.fr", "Autre");
  EXPECT_EQ(call("GET", "/invoices/" + id, std::nullopt, other).status, 404);
  // The body is a valid one, so the 404 comes from looking up the invoice and not from checking
  // the input.
  EXPECT_EQ(call("PUT", "/invoices/" + id, invoice_input(), other).status, 404);
  EXPECT_EQ(call("POST", "/invoices/" + id + "/discard", json::object(), other).status, 404);
  EXPECT_EQ(call("POST", "/quotes/" + quote + "/invoice", json::object(), other).status, 404);
  EXPECT_EQ(call("POST", "/quotes/" + quote + "/deposit-invoice", json::object(), other).status, 404);
  EXPECT_EQ(call("GET", "/invoices", std::nullopt, other).data()["invoices"].size(), 0u);
  // Another company's client is not found.
  EXPECT_EQ(call("POST", "/invoices", invoice_input(json::array(), client_), other).error(),
            "CLIENT_INTROUVABLE");
  // The call returns a pair and only the token is needed; the cast below keeps the compiler from
  // warning about the unused half.
  const auto [member, field_token] = service_.new_field_user(owner_, "Inès");
  (void)member;
  EXPECT_EQ(call("GET", "/invoices", std::nullopt, field_token).status, 403);
  EXPECT_EQ(call("POST", "/invoices", invoice_input(), field_token).status, 403);
  EXPECT_EQ(call("GET", "/invoice-settings", std::nullopt, field_token).status, 403);
}

TEST_F(Invoices, AreFoundBySearchAndShownOnTheClientPage) {
  const std::string id = created(invoice_input(json::array({invoice_line()}), client_))["id"];
  // Issued first, because a draft has no number to search for.
  const json issued = issue(id).data();
  const json found = get("/search?q=" + issued["number"].get<std::string>());
  // Results come grouped by kind. Only a hit inside the INVOICES group counts; the same id under
  // another key would not.
  bool listed = false;
  for (const json& group : found["groups"]) {
    if (group["key"] != "INVOICES") continue;
    for (const json& item : group["items"]) listed = listed || item["id"] == id;
  }
  EXPECT_TRUE(listed) << found.dump();
}

// Sends broken JSON, wrong types and unknown keys to the four routes that take input. Each must
// answer 400, and the closing checks make sure that nothing was created or changed along the way.
TEST_F(Invoices, MalformedBodiesOfTheInputRoutesAreRefused) {
  const std::string draft = created(invoice_input())["id"];
  const std::string quote = accepted_quote(json::array({quote_line(1000, 10000)}), 3000);
  const std::string deposit_id = deposit_of(quote).data()["id"];
  struct Route {
    std::string method;
    std::string path;
    // A body the route would accept. The field loop and the unknown key case start from it, so
    // each of them differs from a good request in one place.
    json valid;
  };
  const std::vector<Route> routes = {
      {"POST", "/invoices", invoice_input(json::array({invoice_line()}))},
      {"PUT", "/invoices/" + draft, invoice_input(json::array({invoice_line()}))},
      {"PUT", "/invoices/" + deposit_id, deposit_input("POURCENTAGE", 3000)},
      {"PUT", "/invoice-settings", invoice_settings_body()},
  };
  // An unfinished object, three values that are valid JSON but not objects, a complete object
  // followed by a stray brace, and bytes that are not valid UTF-8. They go through raw as text,
  // since a json value could not hold the broken ones.
  const std::vector<std::string> bodies = {"{", "[]", "null", "42", "{\"paymentDays\": 30}}", "\xff\xfe"};
  for (const Route& route : routes) {
    SCOPED_TRACE(route.method + " " + route.path);
    for (const std::string& body : bodies) {
      EXPECT_EQ(service_.raw(route.method, route.path, body, "application/json", owner_).status, 400) << body;
    }
    for (const auto& [field, value] : route.valid.items()) {
      // A fraction, a list holding a string and an object with an unknown key: no field of these
      // inputs accepts one of the three. The list also covers lines, where an array is expected
      // but its elements must be objects.
      for (const json& bad : {json(1.5), json::array({"a"}), json::object({{"a", "b"}})}) {
        json body = route.valid;
        body[field] = bad;
        EXPECT_EQ(call(route.method, route.path, body).status, 400) << field << " = " << bad.dump();
      }
    }
    json extra = route.valid;
    extra["isAdmin"] = true;
    EXPECT_EQ(call(route.method, route.path, extra).status, 400);
  }
  // The two drafts made at the start and nothing from the refused POSTs.
  EXPECT_EQ(list().size(), 2u);
  // Every valid body above would have changed these drafts, giving the first a line and the
  // deposit a value of 3000. Finding zero lines and a null value shows that no refused save was
  // partly applied.
  EXPECT_EQ(invoice(draft)["lines"].size(), 0u);
  EXPECT_EQ(invoice(deposit_id)["deposit"]["value"], nullptr);
}

// Issues one invoice of each kind and reads the printed text back. The deposit has to be issued
// before the balance is created, otherwise the balance would have no deduction line to print.
TEST_F(Invoices, EachKindIsPrintedAtIssuingAndServedAsTheSameBytes) {
  const std::string quote = accepted_quote(
      json::array({quote_line(1000, 100000, "NORMAL"), quote_line(1000, 50000, "INTERMEDIAIRE")}), 3000);
  const std::string deposit_id = deposit(quote, "DEVIS", nullptr);
  EXPECT_EQ(call("GET", "/invoices/" + deposit_id + "/pdf").status, 404);  // a draft has none
  const json deposit_record = issue(deposit_id).data();
  EXPECT_EQ(deposit_record["hasPdf"], true);
  const std::string balance_id = from_quote(quote).data()["id"];
  const json balance_record = issue(balance_id).data();
  json body = invoice_input(json::array({invoice_line(2000, 4500, "NORMAL", "BIEN")}), client_, nullptr);
  body["purchaseOrder"] = "BC-17";
  body["note"] = "Merci pour votre confiance.";
  const std::string plain_id = created(body)["id"];
  const json plain_record = issue(plain_id).data();

  struct Case {
    std::string id;
    std::string number;
    std::vector<std::string> expected;
  };
  // The amounts follow from the inputs: 2 × 45,00 € plus 20 % is 108,00 €, 30 % of 1 750,00 € is
  // 525,00 €, and 1 750,00 € less 525,00 € is 1 225,00 €. Changing the wording or number format of
  // the printed page means changing these strings.
  const std::vector<Case> cases = {
      {plain_id,
       plain_record["number"],
       {"Facture", plain_record["number"], "Émise le", "À payer avant le", "Hélène Bérard",
        "Pose de plinthes", "2 mètres", "45,00 €", "Bon de commande : BC-17", "Livraison de biens",
        "Total TTC", "108,00 €", "À payer sous : 30 jours.", "Merci pour votre confiance.",
        "N° TVA intracommunautaire : FR58842315760", "Capital social : 8 000,00 €", "RCS Lyon 842 315 760",
        "Pénalités de retard", "Escompte pour paiement"}},
      {deposit_id,
       deposit_record["number"],
       {"Facture d'acompte", deposit_record["number"], "525,00 €", "Devis D-2026-0001"}},
      {balance_id,
       balance_record["number"],
       {"Facture de solde", balance_record["number"], "Total des travaux TTC", "1 750,00 €",
        "Acompte " + deposit_record["number"].get<std::string>() + " du", "-525,00 €", "Reste à payer TTC",
        "1 225,00 €"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const Answer first = call("GET", "/invoices/" + c.id + "/pdf");
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.header("content-type"), "application/pdf");
    // Searching backwards from position 0 can match only at the very start, so this tests the PDF
    // signature as a prefix without scanning the whole body.
    EXPECT_EQ(first.body.rfind("%PDF-", 0), 0u);
    EXPECT_EQ(call("GET", "/invoices/" + c.id + "/pdf").body, first.body);
    const std::string text = pdf_text(first.body);
    for (const std::string& expected : c.expected)
      EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
  // The same record renders the same bytes again.
  const json plain = invoice(plain_id);
  InvoiceReadingFor reading(service_, organization_);
  // Two renderings must match byte for byte, so nothing that varies between runs, such as the
  // current time or a random id, may enter the PDF. The next check compares with the served file
  // and holds because identity and settings have not changed since issuing.
  EXPECT_EQ(reading.pdf(plain), reading.pdf(plain));
  EXPECT_EQ(reading.pdf(plain), call("GET", "/invoices/" + plain_id + "/pdf").body);
  // Another company sees none.
  const std::string other = service_.new_owner("autre-pdf@factures.fr", "Autre");
  EXPECT_EQ(call("GET", "/invoices/" + plain_id + "/pdf", std::nullopt, other).status, 404);
}

// Checks the content that a service started as "demo" comes with, without creating anything.
// Invoices are sorted into exclusive groups in a fixed order: deposits first, then balances, then
// other drafts, and the rest count as issued.
TEST(DemoInvoices, TheDemoCompanyInvoicesAndAsksDeposits) {
  TestService service("demo");
  const std::string owner = service.sign_in(kDemoOwnerEmail);
  const json settings = service.call("GET", "/invoice-settings", std::nullopt, owner).data();
  EXPECT_TRUE(settings["vatNumber"].is_string());
  const json list = service.call("GET", "/invoices", std::nullopt, owner).data()["invoices"];
  int drafts = 0, issued = 0, deposit_drafts = 0, balances = 0;
  for (const json& summary : list) {
    // The summary is enough to sort an invoice, but its deductions and blockers are read from the
    // full record.
    const json invoice =
        service.call("GET", "/invoices/" + summary["id"].get<std::string>(), std::nullopt, owner).data();
    if (summary["kind"] == "ACOMPTE") {
      // The comparison adds 1 or 0, so issued deposits are passed over without being counted
      // anywhere.
      deposit_drafts += summary["status"] == "BROUILLON";
      continue;
    }
    if (summary["isBalance"] == true) {
      ++balances;
      // Each demo balance deducts exactly one deposit and, whether draft or issued, has nothing
      // standing in the way.
      EXPECT_EQ(invoice["deductions"].size(), 1u);
      EXPECT_EQ(invoice["issueBlockers"], json::array());
    } else if (summary["status"] == "BROUILLON") {
      ++drafts;
      EXPECT_EQ(invoice["issueBlockers"], json::array()) << invoice.dump();
    } else {
      ++issued;
    }
  }
  // Exact where the demo has a single example to show, and a minimum where other demo content may
  // add more.
  EXPECT_EQ(drafts, 1);
  EXPECT_GE(issued, 1) << "the follow-up demo issues more (invoice_followup_test)";
  EXPECT_EQ(deposit_drafts, 1);
  EXPECT_GE(balances, 1);
}

}  // namespace
}  // namespace ardoxa::testing
