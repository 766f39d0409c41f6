// A full disk: writes answer 507 DISQUE_PLEIN and leave nothing half done,
// reads go on, and writing works again once there is room. The disk is
// "full" when the data file reaches a page limit set for the test.
#include <gtest/gtest.h>

#include "test_service.h"

namespace ardoxa::testing {
namespace {

long long one_number(TestService& service, const std::string& sql) {
  auto connection = service.app().database().connection();
  auto row = connection->prepare(sql);
  row.step();
  return row.integer(0);
}

TEST(DiskFull, WritesAnswer507ThenCarryOnWhenThereIsRoom) {
  TestService service;
  const std::string owner = service.new_owner("plein@b.fr");
  service.app().database().limit_pages(one_number(service, "PRAGMA page_count"));

  int added = 0;
  Answer refused;
  for (int i = 0; i < 2000 && refused.status == 0; ++i) {
    const Answer answer =
        service.call("POST", "/team/field-users",
                     json{{"displayName", "Salarié " + std::to_string(i) + std::string(40, 'x')}}, owner);
    if (answer.status == 200) {
      ++added;
    } else {
      refused = answer;
    }
  }
  EXPECT_EQ(refused.status, 507);
  EXPECT_EQ(refused.error(), "DISQUE_PLEIN");
  EXPECT_TRUE(refused.data()["serverTime"].is_string());

  // Reads still work, and the refused write left nothing behind: each member
  // has its pairing code, and the file is sound.
  const Answer team = service.call("GET", "/team", std::nullopt, owner);
  ASSERT_EQ(team.status, 200);
  EXPECT_EQ(team.data()["members"].size(), static_cast<size_t>(added) + 1);
  EXPECT_EQ(one_number(service, "SELECT COUNT(*) FROM pairing_codes"), added);
  EXPECT_EQ(
      one_number(service, "SELECT COUNT(*) FROM users WHERE id NOT IN (SELECT user_id FROM pairing_codes)"),
      1);
  {
    auto connection = service.app().database().connection();
    auto check = connection->prepare("PRAGMA integrity_check");
    ASSERT_TRUE(check.step());
    EXPECT_EQ(check.text(0), "ok");
  }
  EXPECT_EQ(service.call("POST", "/team/field-users", json{{"displayName", "Encore"}}, owner).status, 507);

  service.app().database().limit_pages(0);
  EXPECT_EQ(service.call("POST", "/team/field-users", json{{"displayName", "Enfin"}}, owner).status, 200);
  service.restart();
  EXPECT_EQ(service.call("GET", "/team", std::nullopt, owner).data()["members"].size(),
            static_cast<size_t>(added) + 2);
}

}  // namespace
}  // namespace ardoxa::testing
