/*
 * Runs each shared case through the coherence rules twice, as a confirmation and as stored
 * answers, because a missing declaration rhythm is accepted only in the second use.
 */
#include <gtest/gtest.h>

#include "ardoxa/rules/taxes/tax_answers.h"
#include "vectors.h"

namespace ardoxa::rules::taxes {
namespace {

using nlohmann::json;

std::optional<Failure> Expected(const json& value) {
  // A null in the vectors means that no rule is broken.
  if (value.is_null()) return std::nullopt;
  return Failure{value.at("field").get<std::string>(), value.at("message").get<std::string>()};
}

TEST(TaxAnswers, CoherenceVectors) {
  const json vectors = testing::ReadVectors("tax-answers.json");
  for (const json& c : vectors.at("cases")) {
    SCOPED_TRACE(c.at("comment").get<std::string>());
    const TaxAnswers answers = testing::AnswersOf(c.at("answers"));
    // Failure equality covers both the field and the message.
    EXPECT_EQ(TaxAnswersProblem(answers, AnswersUse::kConfirmation), Expected(c.at("confirmation")));
    EXPECT_EQ(TaxAnswersProblem(answers, AnswersUse::kStored), Expected(c.at("stored")));
  }
}

}  // namespace
}  // namespace ardoxa::rules::taxes
