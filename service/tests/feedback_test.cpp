// Feedback: what is kept of a message, and how many are accepted.
#include <gtest/gtest.h>

#include "domains/feedback/feedback_rules.h"
#include "http/api_error.h"
#include "test_service.h"
#include "text/utf8.h"

namespace ardoxa::testing {
namespace {

// A body that passes every check as it stands. A test overrides only the member it is about, so a
// refusal comes from that member or from the limits.
json feedback(const std::string& message = "Le bouton ne marche pas") {
  return {{"kind", "SOUCI"}, {"message", message}, {"screen", "accueil"}, {"appVersion", "0.1.1"},
          {"platform", "Linux"}};
}

TEST(FeedbackRules, CleansCutsAndRefuses) {
  const auto kept = feedback::clean({"AMELIORATION", " \x01Une\tidée\r\n\x7f à \u0085suivre\rvite \n", std::string(100, 's'),
                                     std::string(50, 'v'), "Web"});
  EXPECT_EQ(kept.message, "Une\tidée\n à suivre\nvite");
  // The sizes are in bytes, which equal characters here because the fillers are plain ASCII.
  EXPECT_EQ(kept.screen->size(), 80u);
  EXPECT_EQ(kept.app_version->size(), 40u);

  // The one-line fields lose every control character (a tab becomes a space).
  struct OneLine {
    std::string typed;
    std::optional<std::string> kept;
  };
  // Only the escape byte of a colour sequence is a control character, so "[31m" stays as text. A
  // line break is dropped without a space, unlike a tab. In the last row only a blank remains, and
  // the field becomes absent instead of an empty text.
  for (const OneLine& row : std::vector<OneLine>{
           {"accueil", "accueil"},
           {"acc\nueil\r\n", "accueil"},
           {"\x1b[31mrouge\x1b[0m", "[31mrouge[0m"},
           {"devis\tbrouillon", "devis brouillon"},
           {"menu\u0085\u009b", "menu"},
           {"\x01\x02 \x7f", std::nullopt},
       }) {
    const auto cleaned = feedback::clean({"SOUCI", "Bonjour", row.typed, row.typed, "Linux"});
    EXPECT_EQ(cleaned.screen, row.kept) << row.typed;
    EXPECT_EQ(cleaned.app_version, row.kept) << row.typed;
  }
  // 5001 characters go in. The count is in characters, not bytes, and the cut drops the "é" along
  // with the last thousand "x".
  EXPECT_EQ(char_count(feedback::clean({"SOUCI", std::string(5000, 'x') + "é", {}, {}, "Mac"}).message), 4000u);

  struct Refused {
    feedback::Submitted submitted;
    const char* code;
  };
  // Each row breaks a single rule. Length is judged after cleaning: the second row has two letters
  // left once its control characters and blanks are gone. Platform names are case-sensitive, so
  // "linux" fails where "Linux" passes.
  for (const Refused& item : std::vector<Refused>{
           {{"AUTRE", "Bonjour", {}, {}, "Linux"}, "TYPE_DE_RETOUR_INVALIDE"},
           {{"SOUCI", " \x01\x02 ab \x03", {}, {}, "Linux"}, "MESSAGE_TROP_COURT"},
           // Only "ab" is left once cut to 4000 characters.
           {{"SOUCI", "ab" + std::string(3998, ' ') + "cd", {}, {}, "Linux"}, "MESSAGE_TROP_COURT"},
           {{"SOUCI", "Bonjour", {}, {}, "linux"}, "PLATEFORME_INVALIDE"},
           {{"SOUCI", "Bonjour", {}, {}, "BeOS"}, "PLATEFORME_INVALIDE"}}) {
    try {
      feedback::clean(item.submitted);
      // Reached only if nothing was thrown. It records the failure without ending the test, so the
      // remaining rows still run.
      ADD_FAILURE() << item.code;
    } catch (const ApiError& error) {
      EXPECT_EQ(error.status(), 400);
      EXPECT_EQ(error.code(), item.code);
    }
  }
}

TEST(Feedback, IsStoredAndMailedWithItsSender) {
  TestService service;
  const std::string owner = service.new_owner("fb@b.fr", "Couvreur & Fils");
  ASSERT_EQ(service.call("POST", "/feedback", feedback("  Rien ne s'affiche\u0007  "), owner).status, 204);
  const json message = service.call("GET", "/dev/mailbox").data()["messages"][0];
  EXPECT_EQ(message["kind"], "MESSAGE");
  EXPECT_EQ(message["to"], "retours@ardoxa.test");
  EXPECT_TRUE(message["code"].is_null());
  const std::string text = message["text"];
  EXPECT_NE(text.find("fb@b.fr"), std::string::npos);
  EXPECT_NE(text.find("Couvreur & Fils"), std::string::npos);
  // The line break straight after the text shows that the control character and the trailing
  // blanks were removed before the mail was written.
  EXPECT_NE(text.find("Rien ne s'affiche\n"), std::string::npos);

  auto connection = service.app().database().connection();
  // The query has no filter, so it must run while a single feedback is stored, before the second
  // one is sent below.
  auto row = connection->prepare("SELECT message, screen, platform FROM feedback");
  ASSERT_TRUE(row.step());
  EXPECT_EQ(row.text(0), "Rien ne s'affiche");
  EXPECT_EQ(row.text(1), "accueil");

  // A field user may send feedback too; screen and version may be null.
  const auto [id, field_token] = service.new_field_user(owner, "Inès");
  // Null and missing are two different ways to leave a field out; one of each is sent.
  json minimal = feedback();
  minimal["screen"] = nullptr;
  minimal.erase("appVersion");
  EXPECT_EQ(service.call("POST", "/feedback", minimal, field_token).status, 204);
  EXPECT_EQ(service.call("POST", "/feedback", feedback()).status, 401);
}

TEST(Feedback, FiveAnHourThenRetryAfter) {
  TestService service;
  const std::string owner = service.new_owner("fb@b.fr");
  for (int i = 0; i < 5; ++i) ASSERT_EQ(service.call("POST", "/feedback", feedback(), owner).status, 204) << i;
  const Answer limited = service.call("POST", "/feedback", feedback(), owner);
  EXPECT_EQ(limited.status, 429);
  const int retry_after = std::stoi(limited.header("Retry-After"));
  EXPECT_GT(retry_after, 0);
  EXPECT_LE(retry_after, 3601);
  // The clock moves by exactly the announced delay, so the next send proves that waiting that long
  // is enough.
  service.call("POST", "/dev/clock", json{{"advanceSeconds", retry_after}});
  EXPECT_EQ(service.call("POST", "/feedback", feedback(), owner).status, 204);
}

TEST(Feedback, TwentyADayPerUserThirtyPerOrganisation) {
  TestService service;
  const std::string owner = service.new_owner("fb@b.fr");
  // Sends in groups of five and moves the clock just over an hour between groups, so that the
  // hourly limit doesn't refuse anything. For 20 messages it moves before the 6th, 11th and 16th,
  // about three hours in all.
  const auto send_hourly = [&](const std::string& token, int count) {
    int accepted = 0;
    for (int i = 0; i < count; ++i) {
      if (i > 0 && i % 5 == 0) service.call("POST", "/dev/clock", json{{"advanceSeconds", 3601}});
      accepted += service.call("POST", "/feedback", feedback(), token).status == 204;
    }
    return accepted;
  };
  EXPECT_EQ(send_hourly(owner, 20), 20);
  // Without this move the hourly limit would refuse the next message as well, and the daily one
  // would not be tested.
  service.call("POST", "/dev/clock", json{{"advanceSeconds", 3601}});
  EXPECT_EQ(service.call("POST", "/feedback", feedback(), owner).status, 429) << "21st within a day";

  const auto [first, first_token] = service.new_field_user(owner, "Un");
  const auto [second, second_token] = service.new_field_user(owner, "Deux");
  // With five each the clock doesn't move. The total reaches 20 + 5 + 5 = 30, all within a day.
  EXPECT_EQ(send_hourly(first_token, 5) + send_hourly(second_token, 5), 10);
  const Answer organisation = service.call("POST", "/feedback", feedback(), second_token);
  EXPECT_EQ(organisation.status, 429) << "31st of the organisation within a day";
}

}  // namespace
}  // namespace ardoxa::testing
