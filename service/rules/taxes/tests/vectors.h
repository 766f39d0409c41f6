/*
 * Loads the JSON test vectors and turns their answers into TaxAnswers for the tests. Reading is
 * strict: an unreadable file, malformed JSON, a missing key or a wrong type throws instead of
 * yielding a default.
 */
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "ardoxa/rules/taxes/tax_answers.h"

namespace ardoxa::rules::taxes::testing {

// Reads a vector file of testdata/taxes/ (shared with the web UI's tests).
inline nlohmann::json ReadVectors(const std::string& name) {
  // ARDOXA_TESTDATA_DIR must be defined at compile time as a string.
  const std::string path = std::string(ARDOXA_TESTDATA_DIR) + "/taxes/" + name;
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  return nlohmann::json::parse(in);
}

// Keeps null apart from an empty string, which counts as an answer given.
inline std::optional<std::string> OptionalText(const nlohmann::json& value) {
  if (value.is_null()) return std::nullopt;
  return value.get<std::string>();
}

inline TaxAnswers AnswersOf(const nlohmann::json& value) {
  TaxAnswers answers;
  answers.territory = value.at("territory").get<std::string>();
  answers.is_micro = value.at("isMicro").get<bool>();
  answers.micro_activity = OptionalText(value.at("microActivity"));
  answers.cfp_category = OptionalText(value.at("cfpCategory"));
  // Tested for null first, so that a declined option (false) stays distinct from no answer.
  if (!value.at("vlOption").is_null()) answers.vl_option = value.at("vlOption").get<bool>();
  answers.activity_start = OptionalText(value.at("activityStart"));
  answers.charges_vat = value.at("chargesVat").get<std::string>();
  answers.declaration_period = OptionalText(value.at("declarationPeriod"));
  answers.second_micro_activity = OptionalText(value.at("secondMicroActivity"));
  return answers;
}

}  // namespace ardoxa::rules::taxes::testing
