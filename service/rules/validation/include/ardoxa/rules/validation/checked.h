#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace ardoxa::rules {

// The outcome of checking one field: the cleaned value, or the message of the
// first rule that failed.
template <typename T>
class Checked {
 public:
  static Checked Pass(T value) {
    Checked result;
    result.value_ = std::move(value);
    return result;
  }
  static Checked Fail(std::string_view message) {
    Checked result;
    result.message_ = std::string(message);
    return result;
  }

  bool ok() const { return value_.has_value(); }
  // The cleaned value; only when ok().
  const T& value() const { return *value_; }
  // The failure message; empty when ok().
  const std::string& message() const { return message_; }

 private:
  Checked() = default;
  std::optional<T> value_;
  std::string message_;
};

}  // namespace ardoxa::rules
