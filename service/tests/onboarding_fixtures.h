// Records the onboarding tests send: an identity, tax answers, a memory, a
// signature image, a PDF to read; and the organisation behind a token.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "test_service.h"

namespace ardoxa::testing {

// The id is converted from JSON to a string on return, so an id of another JSON type throws here
// rather than reaching the test.
inline std::string organization_of(const TestService& service, const std::string& token) {
  return service.call("GET", "/me", std::nullopt, token).data()["organization"]["id"];
}

// Deliberately untidy yet accepted: answer() expects 204 for it. The SIRET holds spaces (its
// digits are 84231576000012), the name is padded, the second address line is blank and the NAF
// letter is lower case.
inline json identity(const std::string& postal_code = "69007") {
  return {{"siret", "842 315 760 00012"},
          {"legalName", " Menuiserie Démo "},
          {"addressLine1", "12 rue des Tanneurs"},
          {"addressLine2", "  "},
          {"postalCode", postal_code},
          {"city", "Lyon"},
          {"legalFormCode", "5499"},
          {"nafCode", "43.32a"},
          {"nafNomenclature", "NAFRev2"},
          {"source", "SIRENE"}};
}

inline json company_answers(const std::string& charges_vat = "YES") {
  return {{"territory", "FR_METRO"},       {"isMicro", false},
          {"microActivity", nullptr},      {"cfpCategory", nullptr},
          {"vlOption", nullptr},           {"activityStart", nullptr},
          {"chargesVat", charges_vat},     {"declarationPeriod", nullptr},
          {"secondMicroActivity", nullptr}};
}

// Starts from the company answers and overwrites what differs, so both records keep the same
// members; activityStart and secondMicroActivity stay null.
inline json micro_answers() {
  json answers = company_answers("NO");
  answers["isMicro"] = true;
  answers["microActivity"] = "SERVICES_BIC";
  answers["cfpCategory"] = "ARTISAN";
  answers["vlOption"] = false;
  answers["declarationPeriod"] = "MENSUELLE";
  return answers;
}

inline json memory() {
  return json::parse(R"({"offers": [{"label": " Pose de parquet ", "usualPriceCents": 4500},
                                    {"label": "Devis gratuit", "usualPriceCents": null}],
                         "workDays": ["MON", "WED"], "workHours": {"start": "08:00", "end": "17:30"},
                         "clientAddress": "TU", "tone": "SOBRE"})");
}

// A 1 × 1 transparent PNG.
inline const char* kTinyPng =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==";

// A PDF whose one uncompressed content stream shows these lines, in the
// standard Latin encoding (\200 is "€").
inline std::string pdf_showing(const std::vector<std::string>& lines) {
  // Td moves relative to the line before: the first text sits at y 800, the second at 784, the
  // third at 768. Lines go in unescaped, so a backslash or an unbalanced parenthesis must already
  // be escaped by the caller.
  std::string content = "BT /F1 11 Tf 50 800 Td\n";
  for (const std::string& line : lines) content += "(" + line + ") Tj 0 -16 Td\n";
  content += "ET\n";
  // Length counts the bytes of the finished content, which is why that is built first; an empty
  // list gives 26.
  return "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
         "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
         "3 0 obj << /Type /Page /Parent 2 0 R /Contents 4 0 R >> endobj\n"
         "4 0 obj << /Length " +
         std::to_string(content.size()) + " >>\nstream\n" + content + "endstream\nendobj\n%%EOF\n";
}

// Works on a copy, so the caller's value keeps its time.
inline json without_time(json value) {
  value.erase("serverTime");
  return value;
}

}  // namespace ardoxa::testing
