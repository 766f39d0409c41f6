// The numbers of signed and issued documents: quotes "D-", and later invoices
// and deposit invoices "F-" and credit notes "A-". Each organisation has one
// sequence per series and per year (the year of the signing or issuing date
// in its time zone), starting at 1, without gaps and never reused: a number
// is taken only inside the write transaction that records the document, so a
// refusal or a failure rolls it back with the document, and two transactions
// never take the same one (writes are serialised).
//
//   const long long next = numbering::next_sequence(db, organization_id, numbering::kQuotes, year);  // a
//   peek const long long taken = numbering::take_sequence(db, organization_id, numbering::kQuotes, year);
//   const std::string number = numbering::document_number(numbering::kQuotes, year, taken);  // "D-2026-0001"
#pragma once

#include <string>

#include "store/database.h"

namespace ardoxa::numbering {

// A series of numbers, named by its prefix letter.
struct Series {
  const char* prefix;  // "D", "F" or "A"
};

inline constexpr Series kQuotes{"D"};
inline constexpr Series kInvoices{"F"};     // invoices and deposit invoices
inline constexpr Series kCreditNotes{"A"};

// The sequence number the next document of the series and year would get;
// nothing is taken.
long long next_sequence(Connection& db, const std::string& organization_id, Series series, int year);

// Takes the next sequence number of the series and year; to be called in the
// write transaction that records the numbered document.
long long take_sequence(Connection& db, const std::string& organization_id, Series series, int year);

// The prefix, "-", the year, "-", then the sequence on at least four digits:
// "D-2026-0001", "D-2026-12345".
std::string document_number(Series series, int year, long long sequence);

}  // namespace ardoxa::numbering
