/*
 * Runs the row-code and address rules over cases read from JSON vector files, so a case can be
 * added without touching the C++ code.
 */
#include <gtest/gtest.h>

#include "ardoxa/rules/taxes/rate_rows.h"
#include "ardoxa/rules/taxes/secure_url.h"
#include "vectors.h"

namespace ardoxa::rules::taxes {
namespace {

using nlohmann::json;

TEST(RateRows, CodeVectors) {
  const json vectors = testing::ReadVectors("rate-row-codes.json");
  for (const json& c : vectors.at("cases")) {
    // EXPECT_EQ lets the loop go on after a mismatch; the trace tells which case failed.
    SCOPED_TRACE(c.at("comment").get<std::string>());
    std::vector<std::string> messages;
    for (const Failure& failure :
         RateRowCodeProblems(c.at("tax").get<std::string>(), c.at("activityType").get<std::string>(),
                             c.at("period").get<std::string>(), c.at("territory").get<std::string>())) {
      messages.push_back(failure.message);
    }
    // Comparing whole lists also checks count and order: the activity message comes before the
    // period one, and a valid row expects an empty list.
    EXPECT_EQ(messages, c.at("messages").get<std::vector<std::string>>());
  }
}

TEST(RateRows, SecureUrlVectors) {
  const json vectors = testing::ReadVectors("secure-urls.json");
  for (const json& c : vectors.at("cases")) {
    SCOPED_TRACE(c.at("comment").get<std::string>());
    EXPECT_EQ(IsSecureUrl(c.at("url").get<std::string>()), c.at("ok").get<bool>());
  }
}

}  // namespace
}  // namespace ardoxa::rules::taxes
