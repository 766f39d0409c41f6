/*
 * Runs the checks of single fields against shared vectors, where each case names its kind of
 * field. A map leads from that name to a function that takes the JSON input and gives a uniform
 * outcome, so one loop serves checks with different argument and result types. Adding a kind to
 * the vectors therefore means adding an entry to the map.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "ardoxa/rules/validation/email_address.h"
#include "ardoxa/rules/validation/simple_fields.h"
#include "vectors.h"

namespace ardoxa::rules {
namespace {

using nlohmann::json;
using testing::OptionalText;
using testing::ReadVectors;

// A check as the vectors see it: a JSON value in, ok with a JSON value or a message out.
struct Outcome {
  bool ok;
  // Null both for a failure and for an optional value that passes as absent, so ok has to be read
  // first.
  json value;
  std::string message;
};

template <typename T>
Outcome OutcomeOf(const Checked<T>& checked) {
  if (!checked.ok()) return {false, nullptr, checked.message()};
  return {true, json(checked.value()), ""};
}

Outcome OptionalOutcome(const Checked<std::optional<std::string>>& checked) {
  if (!checked.ok()) return {false, nullptr, checked.message()};
  return {true, checked.value() ? json(*checked.value()) : json(nullptr), ""};
}

// Values that are not texts are refused before the text checks, as the service
// reads its JSON; the vectors give the messages of the web UI for them.
std::optional<Outcome> NotText(const json& input) {
  // Null is tested first because it is not a string either and would otherwise get the second
  // message.
  if (input.is_null()) return Outcome{false, nullptr, "valeur requise"};
  if (!input.is_string()) return Outcome{false, nullptr, "texte attendu"};
  return std::nullopt;
}

using Check = std::function<Outcome(const json&)>;

// Wraps a check that takes text. The replacement message applies to wrong types only: for
// ClockTime, the number 5 reports kClockTimeFormat, while null keeps "valeur requise". The lambda
// stores a string_view, so the message must outlive the map that holds the check.
template <typename F>
Check TextCheck(F check, std::string_view message_when_not_text = "") {
  return [check, message_when_not_text](const json& input) -> Outcome {
    if (auto refused = NotText(input)) {
      if (!message_when_not_text.empty() && !input.is_null()) {
        refused->message = std::string(message_when_not_text);
      }
      return *refused;
    }
    return OutcomeOf(check(input.get<std::string>()));
  };
}

// Returns a reference to one map built on first use. RunCases compares an iterator from one call
// with end() from another, which is valid only within the same container.
const std::map<std::string, Check>& Checks() {
  static const std::map<std::string, Check> checks = {
      {"EmailAddress", TextCheck(CheckEmailAddress)},
      {"OptionalEmailAddress",
       [](const json& input) {
         return OptionalOutcome(CheckOptionalEmailAddress(OptionalText(input)));
       }},
      {"LoginCode", TextCheck(CheckLoginCode)},
      {"ClockTime", TextCheck(CheckClockTime, kClockTimeFormat)},
      {"Uuid", TextCheck(CheckUuid)},
      {"Sha256", TextCheck(CheckSha256)},
      {"Instant", TextCheck(CheckInstant)},
      {"CountryCode",
       [](const json& input) -> Outcome {
         // Other types are turned away here because OptionalText would throw on them; null goes on
         // as an absent code.
         if (!input.is_null() && !input.is_string()) return {false, nullptr, "Code pays invalide"};
         return OutcomeOf(CheckCountryCode(OptionalText(input)));
       }},
      {"RateBp",
       [](const json& input) -> Outcome {
         // The JSON library tells integers from floating-point numbers, so 1.0 is refused just as
         // 1.5 or "1" is.
         if (!input.is_number_integer()) return {false, nullptr, "nombre entier attendu"};
         return OutcomeOf(CheckRateBp(input.get<std::int64_t>()));
       }},
  };
  return checks;
}

void RunCases(const std::string& file) {
  const auto vectors = ReadVectors(file);
  for (const auto& c : vectors.at("cases")) {
    SCOPED_TRACE(c.at("comment").get<std::string>());
    const auto check = Checks().find(c.at("kind").get<std::string>());
    // Ends the run on an unknown kind, since the iterator is dereferenced next.
    ASSERT_NE(check, Checks().end()) << c.at("kind");
    const Outcome outcome = check->second(c.at("input"));
    ASSERT_EQ(outcome.ok, c.at("ok").get<bool>()) << outcome.message;
    if (outcome.ok) {
      EXPECT_EQ(outcome.value, c.at("value"));
    } else {
      EXPECT_EQ(outcome.message, c.at("message").get<std::string>());
    }
  }
}

TEST(Fields, EmailVectors) { RunCases("email.json"); }

TEST(Fields, OtherFieldVectors) { RunCases("other-fields.json"); }

// Minutes are counted from midnight: 09:30 is 9 * 60 + 30 = 570. The last valid time is 23:59, and
// 24:00 gives no value.
TEST(Fields, ClockMinutes) {
  EXPECT_EQ(ClockMinutes("00:00"), 0);
  EXPECT_EQ(ClockMinutes("09:30"), 570);
  EXPECT_EQ(ClockMinutes("23:59"), 1439);
  EXPECT_EQ(ClockMinutes("24:00"), std::nullopt);
}

}  // namespace
}  // namespace ardoxa::rules
