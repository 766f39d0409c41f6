// Laying a sales document out as a PDF with cairo and pango, on the pinned
// fonts (pinned_fonts.h): A4 pages, the company and the client on the first
// page, the lines table with its heading row repeated on each page it runs
// onto (a line is never cut between two pages), the totals, the mentions, the
// signature block, and "Page n sur N" at the foot of every page.
//
// The text is real text with its fonts embedded (so a PDF reader finds
// accents and "€"), laid out as plain text, never as markup. The output is
// deterministic: the same document gives the same bytes (the creation date
// is the document's own, the fonts are pinned, nothing random is written).
#pragma once

#include <string>

#include "domains/documents/sales_document.h"

namespace ardoxa::documents {

// The PDF file. Throws std::runtime_error when cairo cannot make it.
std::string render_pdf(const SalesDocument& document);

}  // namespace ardoxa::documents
