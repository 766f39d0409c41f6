// The service's own reader of a customer's text, standing in for the
// assistant: deterministic, in one pass per catalogue item over the text
// (linear in its length). It finds the contact details (in the text, in
// "Nom :"-style lines, and in the headers of a forwarded e-mail), the
// catalogue items asked for with their quantities, when the work is wanted,
// and whether the text is plainly unwanted mail.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domains/requests/request_record.h"

namespace ardoxa::requests {

struct CatalogueEntry {
  std::string id;
  std::string label;
  std::string unit;
};

struct ReadLine {
  std::optional<std::string> item_id;
  std::string label;
  std::optional<long long> qty_milli;
  std::optional<std::string> unit;
};

struct TextReading {
  bool unwanted = false;
  Contact contact;
  std::vector<ReadLine> lines;
  Wished wished;
  std::string summary;
  // Words of work (poser, remplacer…) were found, but no catalogue item.
  bool asks_work = false;
  long long words = 0;
};

// `today` ("AAAA-MM-JJ") dates the wished time.
TextReading read_text(std::string_view subject, std::string_view text,
                      const std::vector<CatalogueEntry>& catalogue, const std::string& today);

// A quantity as typed ("3", "12,5", "2.25") in thousandths, or none.
std::optional<long long> quantity_milli(std::string_view typed);

// The first line worth showing as a summary, at most 160 characters.
std::string summary_of(std::string_view subject, std::string_view text);

}  // namespace ardoxa::requests
