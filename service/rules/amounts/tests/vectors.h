#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "ardoxa/rules/amounts/errors.h"

namespace ardoxa::rules::amounts::testing {

/// One file of testdata/amounts/, shared with the web UI's tests.
inline nlohmann::json read_vectors(const std::string& file) {
  std::ifstream in(std::string(ARDOXA_TESTDATA_DIR) + "/amounts/" + file);
  if (!in) throw std::runtime_error("missing vectors: " + file);
  return nlohmann::json::parse(in);
}

/// True when the value is an integer this implementation takes as an argument.
/// Fractional inputs exist in the vectors for the UI, whose numbers may be
/// fractional; here the type already excludes them.
inline bool is_integer(const nlohmann::json& value) { return value.is_number_integer(); }

/// One non-empty section of a vectors file, returned by value so that it can
/// be the range of a for loop.
inline nlohmann::json read_section(const std::string& file, const std::string& section) {
  nlohmann::json vectors = read_vectors(file).at(section);
  if (!vectors.is_array() || vectors.empty()) {
    throw std::runtime_error("no vectors in " + file + " / " + section);
  }
  return vectors;
}

inline std::optional<std::int64_t> optional_integer(const nlohmann::json& value) {
  if (value.is_null()) return std::nullopt;
  return value.get<std::int64_t>();
}

/// Runs a computation and compares it with a vector: its `error` (the message
/// of TotalTooLarge, or of std::invalid_argument for a programming error), or
/// the value under `key` compared by `check`.
template <typename T>
void expect_outcome(const nlohmann::json& vector, const std::string& key,
                    const std::function<T()>& compute,
                    const std::function<void(const T&, const nlohmann::json&)>& check) {
  SCOPED_TRACE(vector.dump());
  if (vector.contains("error")) {
    const std::string expected = vector["error"].get<std::string>();
    try {
      compute();
      ADD_FAILURE() << "expected the error " << expected;
    } catch (const TotalTooLarge& error) {
      EXPECT_EQ(expected, kTotalTropGrand);
      EXPECT_EQ(error.what(), expected);
    } catch (const std::invalid_argument& error) {
      EXPECT_EQ(error.what(), expected);
    }
    return;
  }
  check(compute(), vector[key]);
}

}  // namespace ardoxa::rules::amounts::testing
