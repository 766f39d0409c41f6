// The archive for the accountant: a month or a year of the organisation's
// pieces with a "Lisez-moi" page that says what is in it and what is missing.
// Each part of the books contributes a section; the parts that keep no
// records yet contribute their empty tables and a line saying so.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "clock/clock.h"
#include "domains/export/zip_archive.h"

namespace ardoxa::accountant_export {

struct Period {
  std::string key;    // "2026-03" or "2026"
  std::string label;  // "mars 2026" or "année 2026"
  std::string first_day;
  std::string last_day;
};

// From the query: exactly one of a month ("AAAA-MM") or a year ("AAAA"),
// years 2000 to 2999; otherwise 400 PERIODE_INVALIDE.
Period period_of(const std::optional<std::string>& month, const std::optional<std::string>& year);

struct Request {
  std::string organization_name;
  Period period;
  bool folders = false;
  TimePoint prepared_at;
};

struct Section {
  std::vector<ZipEntry> files;
  std::vector<std::string> contents;  // one line per file, for the "Lisez-moi" page
  std::vector<std::string> missing;   // what the accountant will not find
};

// The sections of the parts that keep no records yet.
std::vector<Section> sections_without_records(const Request& request);

std::string readme(const Request& request, const std::vector<Section>& sections);
std::vector<ZipEntry> entries(const Request& request, const std::vector<Section>& sections);

}  // namespace ardoxa::accountant_export
