// How the company works: the memory as saved and refused, and the stand-in
// reading of old invoices (sizes, types, reasons, what it reads).
#include <gtest/gtest.h>

#include "domains/company/invoice_reading.h"
#include "onboarding_fixtures.h"

namespace ardoxa::testing {
namespace {

// Sends the service a company memory and PDF invoices and checks what it answers, stores and
// reports. In the memory test, refused bodies go first and must leave nothing stored. A full
// memory is then saved and read back through GET /onboarding, and an empty one replaces it. The
// invoice tests call the reader directly on PDF text built in place. They then go over HTTP, where
// file type, size and a switchable reading state decide the answer.
TEST(CompanyMemory, ReadsBackAsSavedOrRefuses) {
  TestService service;
  const std::string owner = service.new_owner("memoire@b.fr");
  // Asks the service again on each call, so every check sees the memory as it is at that moment.
  const auto stored = [&] {
    return service.call("GET", "/onboarding", std::nullopt, owner).data()["memory"];
  };
  // The change holds only the keys that differ from a valid memory, so the expected code can come
  // only from them.
  struct Bad {
    const char* comment;
    json change;
    const char* code;
  };
  // Six well-formed offers: only their number can be the cause of the refusal.
  const json six_offers = json::array({{{"label", "a"}, {"usualPriceCents", 1}},
                                       {{"label", "b"}, {"usualPriceCents", 1}},
                                       {{"label", "c"}, {"usualPriceCents", 1}},
                                       {{"label", "d"}, {"usualPriceCents", 1}},
                                       {{"label", "e"}, {"usualPriceCents", 1}},
                                       {{"label", "f"}, {"usualPriceCents", 1}}});
  for (const Bad& bad : std::vector<Bad>{
           {"six offers", {{"offers", six_offers}}, "TROP_D_OFFRES"},
           {"an empty label", {{"offers", {{{"label", "  "}, {"usualPriceCents", 1}}}}}, "OFFRE_INVALIDE"},
           {"a long label",
            {{"offers", {{{"label", std::string(81, 'x')}, {"usualPriceCents", 1}}}}},
            "OFFRE_INVALIDE"},
           {"a negative price", {{"offers", {{{"label", "a"}, {"usualPriceCents", -1}}}}}, "PRIX_INVALIDE"},
           {"a price too high",
            {{"offers", {{{"label", "a"}, {"usualPriceCents", 100000001}}}}},
            "PRIX_INVALIDE"},
           {"a price in euros", {{"offers", {{{"label", "a"}, {"usualPriceCents", 45.5}}}}}, "TYPE_INVALIDE"},
           {"an offer with more",
            {{"offers", {{{"label", "a"}, {"usualPriceCents", 1}, {"vat", 1}}}}},
            "CHAMP_INCONNU"},
           {"an unknown day", {{"workDays", {"MON", "LUN"}}}, "JOUR_INVALIDE"},
           {"a day twice", {{"workDays", {"MON", "TUE", "MON"}}}, "JOUR_EN_DOUBLE"},
           {"24:00", {{"workHours", {{"start", "08:00"}, {"end", "24:00"}}}}, "HEURE_INVALIDE"},
           {"9:30", {{"workHours", {{"start", "9:30"}, {"end", "17:00"}}}}, "HEURE_INVALIDE"},
           {"the end before the start",
            {{"workHours", {{"start", "17:00"}, {"end", "08:00"}}}},
            "HEURES_INCOHERENTES"},
           {"the end at the start",
            {{"workHours", {{"start", "08:00"}, {"end", "08:00"}}}},
            "HEURES_INCOHERENTES"},
           {"an unknown address", {{"clientAddress", "VOUVOIEMENT"}}, "ADRESSE_CLIENT_INVALIDE"},
           {"an unknown tone", {{"tone", "FORMEL"}}, "TON_INVALIDE"},
           {"no days", {{"workDays", nullptr}}, "CHAMP_MANQUANT"},
           {"an unknown key", {{"notes", "x"}}, "CHAMP_INCONNU"},
       }) {
    SCOPED_TRACE(bad.comment);
    // update() replaces whole top-level keys without merging deeper. A case that sets offers or
    // workHours therefore gives the complete value, and the other keys stay valid.
    json body = memory();
    body.update(bad.change);
    const Answer answer = service.call("PUT", "/company/memory", body, owner);
    EXPECT_EQ(answer.status, 400);
    EXPECT_EQ(answer.error(), bad.code);
    // Checked after each refusal, while nothing has been saved yet: a partial write would show at
    // the case that caused it.
    EXPECT_TRUE(stored().is_null());
  }
  ASSERT_EQ(service.call("PUT", "/company/memory", memory(), owner).status, 204);
  json expected = memory();
  // This label is the one value set apart from the fixture. All the rest must come back exactly as
  // sent.
  expected["offers"][0]["label"] = "Pose de parquet";
  EXPECT_EQ(stored(), expected);
  // The empty memory.
  const json empty = json::parse(
      R"({"offers": [], "workDays": [], "workHours": null, "clientAddress": null, "tone": null})");
  // Empty lists and null hours, address and tone are accepted, whereas a null workDays was refused
  // above as missing. This also shows that a second PUT replaces the first.
  ASSERT_EQ(service.call("PUT", "/company/memory", empty, owner).status, 204);
  EXPECT_EQ(stored(), empty);
}

TEST(InvoiceReading, ReadsTheTextOfUncompressedStreams) {
  // The doubled backslashes leave PDF octal escapes in the text, such as \351 for é and \200 for
  // the euro sign. An escape takes at most three digits, so \2603 is the degree sign followed by a
  // 3, which gives "Lot n°3".
  const json extraction = company::read_invoice(pdf_showing({
      "Facture n\\260 F-2025-0042",
      "Merci de votre confiance, vous pouvez r\\351gler par virement.",
      "Pose de parquet ch\\352ne : 1 250,50 \\200",
      "Lot n\\2603 : 450,00 EUR",
      "Total TTC 1 700,50 \\200",
      "TVA 20 % 283,42 \\200",
      "D\\351placement 45 \\200",
  }))["extraction"];
  // Amounts become whole cents: "1 250,50" gives 125050 and "45" gives 4500. The total and VAT
  // lines also end in an amount but must not become offers. The "vous" in the second line gives
  // the form of address.
  EXPECT_EQ(extraction, json::parse(R"({"kind": "FACTURE", "clientAddress": "VOUS", "offers": [
      {"label": "Pose de parquet chêne", "priceCents": 125050},
      {"label": "Lot n°3", "priceCents": 45000},
      {"label": "Déplacement", "priceCents": 4500}]})"));

  // A quote is accepted like an invoice, and "te" gives TU. The whole answer is compared, so an
  // extra field would fail the test.
  EXPECT_EQ(company::read_invoice(pdf_showing({"DEVIS", "Je te propose :", "Peinture salon 900 \\200"})),
            json::parse(R"({"ok": true, "extraction": {"kind": "DEVIS", "clientAddress": "TU",
                "offers": [{"label": "Peinture salon", "priceCents": 90000}]}})"));
  // A line with a price is not enough: without a word that marks an invoice or a quote, the
  // document is refused.
  EXPECT_EQ(company::read_invoice(pdf_showing({"Bulletin d'adh\\351sion", "Cotisation 30 \\200"})),
            json::parse(R"({"ok": false, "reason": "PAS_UNE_FACTURE"})"));
  // Text only in a compressed stream is not read.
  const std::string compressed =
      "%PDF-1.4\n4 0 obj << /Length 20 /Filter /FlateDecode "
      ">>\nstream\nxxxxxxxxxxxxxxxxxxxx\nendstream\nendobj\n";
  // A PDF whose text cannot be reached has its own reason, distinct from a readable one that is
  // not an invoice.
  EXPECT_EQ(company::read_invoice(compressed), json::parse(R"({"ok": false, "reason": "ILLISIBLE"})"));
  // At most 20 offers.
  std::vector<std::string> lines = {"Facture"};
  // 25 priced lines go in and 20 offers come out: the surplus is dropped and the reading still
  // succeeds.
  for (int i = 0; i < 25; ++i) lines.push_back("Article " + std::to_string(i) + " : 10 \\200");
  EXPECT_EQ(company::read_invoice(pdf_showing(lines))["extraction"]["offers"].size(), 20u);
}

TEST(InvoiceReading, AnswersByStatusAndReason) {
  TestService service;
  const std::string owner = service.new_owner("memoire@b.fr");
  // Sends the bytes as the raw body, always declared as application/pdf, so the type check below
  // has to look at the content itself.
  const auto propose = [&](const std::string& bytes) {
    return service.raw("POST", "/company/memory/proposal", bytes, "application/pdf", owner);
  };
  const std::string invoice = pdf_showing({"Facture", "Pose de parquet 45 \\200"});
  const Answer ok = propose(invoice);
  ASSERT_EQ(ok.status, 200);
  EXPECT_EQ(ok.data()["ok"], true);
  EXPECT_EQ(ok.data()["extraction"]["offers"][0]["priceCents"], 4500);

  EXPECT_EQ(propose("GIF89a not a pdf").status, 415);
  EXPECT_EQ(propose("GIF89a not a pdf").error(), "PAS_UN_PDF");
  // The invoice comes on top of 5 MiB of spaces, so the body is over the limit by the invoice's
  // own length.
  const Answer heavy = propose(invoice + std::string(5 * 1024 * 1024, ' '));
  EXPECT_EQ(heavy.status, 413);
  EXPECT_EQ(heavy.error(), "TROP_GROS");
  // Exactly 5 MiB is read.
  std::string five = invoice;
  // resize() pads up to the total size, unlike the append above, so the body ends exactly on the
  // limit.
  five.resize(5 * 1024 * 1024, ' ');
  EXPECT_EQ(propose(five).status, 200);

  // Tells whether onboarding offers the import. It must follow the reading state set through
  // /dev/invoice-reading.
  const auto state = [&] {
    return service.call("GET", "/onboarding", std::nullopt, owner).data()["memoryImport"];
  };
  EXPECT_EQ(state(), true);
  // The same invoice that was read above now gets only a reason, so the answer depends on the
  // state and not on the file.
  for (const char* reason : {"BUDGET", "INDISPONIBLE"}) {
    ASSERT_EQ(service.call("POST", "/dev/invoice-reading", json{{"state", reason}}).status, 204);
    EXPECT_EQ(without_time(propose(invoice).data()), (json{{"ok", false}, {"reason", reason}}));
  }
  // The loop ends with INDISPONIBLE in force, which is the state seen here.
  EXPECT_EQ(state(), false);
  EXPECT_EQ(service.call("POST", "/dev/invoice-reading", json{{"state", "EN_PANNE"}}).error(),
            "ETAT_INCONNU");
  ASSERT_EQ(service.call("POST", "/dev/invoice-reading", json{{"state", "DISPONIBLE"}}).status, 204);
  EXPECT_EQ(state(), true);
}

}  // namespace
}  // namespace ardoxa::testing
