// The sales-document renderer and the document numbers, on their own: what a
// PDF reader finds in the file, the pages of a long document, the same bytes
// for the same document, and the yearly sequences.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "clock/iso_time.h"
#include "domains/documents/sales_pdf.h"
#include "domains/numbering/document_numbers.h"
#include "store/database.h"

namespace ardoxa {
namespace {

// The text pdftotext reads from the PDF bytes.
std::string pdf_text(const std::string& pdf, const std::string& options = "") {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("ardoxa-pdf-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                    std::to_string(reinterpret_cast<uintptr_t>(&pdf)));
  std::filesystem::create_directories(dir);
  const auto file = dir / "document.pdf";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before pdftotext opens it. Binary mode keeps the PDF bytes unchanged.
  std::ofstream(file, std::ios::binary) << pdf;
  // The final dash sends the extracted text to standard output, where the pipe picks it up.
  const std::string command = "pdftotext " + options + " '" + file.string() + "' -";
  // A stream from popen has to be closed with pclose, hence the custom deleter. If popen fails the
  // pointer is null, the loop below is skipped and the result is an empty string.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string text;
  std::array<char, 4096> buffer{};
  size_t read = 0;
  while (pipe && (read = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0)
    text.append(buffer.data(), read);
  // Closing the pipe waits for pdftotext to exit, so the directory is removed only once the
  // command has finished with it.
  pipe.reset();
  std::filesystem::remove_all(dir);
  return text;
}

// Builds the same quote on every call, apart from the number of lines. Amounts are ready-made
// text: the totals fit a single line (578,00 + 115,60 = 693,60) and stay the same for 2 or 200
// lines.
documents::SalesDocument quote_document(int line_count) {
  documents::SalesDocument document;
  document.title = "Devis D-2026-0042";
  document.author = "Plomberie Martin";
  document.subtitle = {"Signé le 14/03/2026", "valable jusqu'au 13/04/2026"};
  document.issuer = {"Plomberie Martin", "12 rue des Forges", "69003 Lyon", "SIRET 842 315 760 00012"};
  document.client_heading = "Client";
  document.client = {"Élodie Bérard <b>", "8 allée des Tilleuls", "69100 Villeurbanne"};
  document.under_client = {"Lieu : Cuisine\nrez-de-chaussée"};
  document.columns = {"Désignation", "Quantité", "Prix unitaire HT", "TVA", "Total HT"};
  for (int i = 1; i <= line_count; ++i) {
    document.lines.push_back({"Ligne " + std::to_string(i) + " robinet thermostatique", "2 pièces",
                              "289,00 €", "20 %", "578,00 €"});
  }
  document.totals = {{"Total HT", "578,00 €"}, {"TVA 20 %", "115,60 €"}, {"Total TTC", "693,60 €", true}};
  document.totals_notes = {"Acompte à la commande (30 %) : 208,08 €"};
  document.mentions = {"Paiement à 30 jours.\nDevis gratuit.", "Note : <i>pas de markup</i> & co"};
  document.signature = documents::SignatureBlock{"Le dirigeant", std::nullopt, std::nullopt, "14/03/2026"};
  document.footer = "Plomberie Martin · SIRET 842 315 760 00012";
  document.continued = " (suite)";
  document.page_of = " sur ";
  document.page_word = "Page ";
  // A fixed instant rather than the current time, so that two renderings can be compared byte for
  // byte.
  document.created_at = *parse_iso_utc("2026-03-14T09:30:00.000Z");
  return document;
}

TEST(SalesPdf, TheTextIsReadBackWithAccentsEurosAndUserTextsAsTyped) {
  const std::string pdf = documents::render_pdf(quote_document(2));
  // Searching backwards from position 0 can match only at the very start, so this tests that the
  // file begins with the PDF signature.
  ASSERT_EQ(pdf.rfind("%PDF-", 0), 0u);
  const std::string text = pdf_text(pdf);
  // The client's tag and the markup in the note must come out as typed, not be interpreted. The
  // place is looked for in two halves because its text holds a line break.
  for (const char* expected :
       {"Devis D-2026-0042", "Plomberie Martin", "SIRET 842 315 760 00012", "12 rue des Forges",
        "Élodie Bérard <b>", "Cuisine", "rez-de-chaussée", "578,00 €", "693,60 €", "115,60 €",
        "Acompte à la commande (30 %)", "Devis gratuit.", "<i>pas de markup</i> & co", "Le dirigeant",
        "Page 1 sur 1"}) {
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
  }
}

TEST(SalesPdf, TheSameDocumentGivesTheSameBytesAndTheDateIsTheDocuments) {
  const std::string first = documents::render_pdf(quote_document(30));
  EXPECT_EQ(first, documents::render_pdf(quote_document(30)));
  // This looks in the raw PDF bytes, not the extracted text, so the date must stand there
  // uncompressed. It is created_at, 09:30:00 UTC on 14 March 2026, written as digits.
  EXPECT_NE(first.find("/CreationDate (20260314093000Z)"), std::string::npos);
}

TEST(SalesPdf, ALongDocumentRunsOverNumberedPagesWithItsHeadingRepeatedAndNoLineCut) {
  const std::string pdf = documents::render_pdf(quote_document(200));
  const std::string text = pdf_text(pdf);
  // pdftotext ends each page with a form feed, the last one included, so counting them gives the
  // number of pages.
  const size_t pages = std::count(text.begin(), text.end(), '\f');
  ASSERT_GE(pages, 4u);
  EXPECT_NE(text.find("Page 1 sur " + std::to_string(pages)), std::string::npos);
  EXPECT_NE(text.find("Page " + std::to_string(pages) + " sur " + std::to_string(pages)), std::string::npos);
  EXPECT_NE(text.find("Devis D-2026-0042 (suite)"), std::string::npos);
  // Each page holds the heading row, and every line is whole on one page.
  size_t start = 0;
  for (size_t page = 0; page < pages; ++page) {
    const size_t end = text.find('\f', start);
    const std::string one = text.substr(start, end - start);
    // A page without item lines, such as a last one holding just totals and signature, need not
    // repeat the column headings.
    if (one.find("Ligne ") != std::string::npos) {
      EXPECT_NE(one.find("Désignation"), std::string::npos) << page;
    }
    start = end + 1;
  }
  // The words after the number keep the matches distinct: "Ligne 1" alone would also be found in
  // "Ligne 10". A label split across two pages would not be found.
  for (int i = 1; i <= 200; ++i) {
    EXPECT_NE(text.find("Ligne " + std::to_string(i) + " robinet thermostatique"), std::string::npos) << i;
  }
}

TEST(DocumentNumbers, EachSeriesAndYearCountsFromOneWithoutGapsAndPerCompany) {
  Connection db(":memory:", true);
  db.execute_script("CREATE TABLE organizations (id TEXT PRIMARY KEY)");
  db.execute_script("INSERT INTO organizations (id) VALUES ('a'), ('b')");
  // The primary key allows one counter per company, series and year. The table starts empty, so
  // the first number has to come out right with no row present.
  db.execute_script(
      "CREATE TABLE document_counters (organization_id TEXT NOT NULL, series TEXT NOT NULL, year INTEGER NOT "
      "NULL, "
      "last_sequence INTEGER NOT NULL, PRIMARY KEY (organization_id, series, year))");
  using numbering::kQuotes;
  // next_sequence only looks ahead: the take that follows still gets 1. After two takes it
  // announces 3, and the takes for company b and for 2027 in between have not moved it.
  EXPECT_EQ(numbering::next_sequence(db, "a", kQuotes, 2026), 1);
  EXPECT_EQ(numbering::take_sequence(db, "a", kQuotes, 2026), 1);
  EXPECT_EQ(numbering::take_sequence(db, "a", kQuotes, 2026), 2);
  EXPECT_EQ(numbering::take_sequence(db, "b", kQuotes, 2026), 1);
  EXPECT_EQ(numbering::take_sequence(db, "a", kQuotes, 2027), 1);
  EXPECT_EQ(numbering::next_sequence(db, "a", kQuotes, 2026), 3);
  EXPECT_EQ(numbering::document_number(kQuotes, 2026, 1), "D-2026-0001");
  // The number is padded to at least four digits, and a longer one is kept whole rather than cut.
  EXPECT_EQ(numbering::document_number(kQuotes, 2026, 12345), "D-2026-12345");
}

}  // namespace
}  // namespace ardoxa
