// A sales document as it is printed: a quote now, invoices and credit notes
// later. Each module builds this description with its own words and figures
// (every amount, quantity, rate and date already written as French text), and
// sales_pdf.h lays it out on A4 pages. Every text is plain text: nothing in it
// is read as markup.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "clock/clock.h"

namespace ardoxa::documents {

// One row of the lines table.
struct DocumentLine {
  std::string label;
  std::string quantity;    // "2 pièces"
  std::string unit_price;  // "289,00 €"
  std::string rate;        // "20 %"; empty when the document shows no VAT
  std::string total;       // "578,00 €"

  bool operator==(const DocumentLine&) const = default;
};

// One row of the totals, label on the left, amount on the right.
struct TotalRow {
  std::string label;
  std::string amount;
  bool strong = false;  // the amount to pay

  bool operator==(const TotalRow&) const = default;
};

// Who signs: a heading ("Le dirigeant"), the signature and stamp pictures
// (PNG bytes) when there are some, and the date under them.
struct SignatureBlock {
  std::string heading;
  std::optional<std::string> signature_png;
  std::optional<std::string> stamp_png;
  std::string date;

  bool operator==(const SignatureBlock&) const = default;
};

struct SalesDocument {
  std::string title;                      // "Devis D-2026-0001": the first page's title and the file's
  std::string author;                     // the company, in the file's properties
  std::vector<std::string> subtitle;      // under the title
  std::vector<std::string> issuer;        // the company; its first line, the name, in bold
  std::string client_heading;             // above the client block
  std::vector<std::string> client;        // its first line, the name, in bold
  std::vector<std::string> under_client;  // paragraphs under the client block ("Lieu : …")
  // The lines table: its column headings (designation, quantity, unit price,
  // rate, total; the rate's is left out when no line shows one) and rows.
  std::vector<std::string> columns;
  std::vector<DocumentLine> lines;
  std::vector<TotalRow> totals;
  std::vector<std::string> totals_notes;  // under the totals, in their column
  std::vector<std::string> mentions;      // paragraphs after the totals, line breaks kept
  std::optional<SignatureBlock> signature;
  std::string footer;     // at the foot of every page, before the page number
  std::string continued;  // after the title at the top of the following pages: " (suite)"
  std::string page_of;    // between the page number and the page count: " sur "
  std::string page_word;  // before the page number: "Page "
  TimePoint created_at;   // the file's creation date

  bool shows_rate() const;
  bool operator==(const SalesDocument&) const = default;
};

}  // namespace ardoxa::documents
