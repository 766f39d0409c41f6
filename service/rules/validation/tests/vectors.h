#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace ardoxa::rules::testing {

// Reads a vector file of testdata/validation/ (shared with the web UI's tests).
inline nlohmann::json ReadVectors(const std::string& name) {
  const std::string path = std::string(ARDOXA_TESTDATA_DIR) + "/validation/" + name;
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  return nlohmann::json::parse(in);
}

inline std::optional<std::string> OptionalText(const nlohmann::json& value) {
  if (value.is_null()) return std::nullopt;
  return value.get<std::string>();
}

}  // namespace ardoxa::rules::testing
