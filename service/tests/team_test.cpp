// The owner's team: listing, adding, new pairing codes, cutting access.
#include <gtest/gtest.h>

#include "test_service.h"

namespace ardoxa::testing {
namespace {

// Returns a null json when no member has the id. Indexing that temporary null yields another null,
// so a missing member shows up as a failed comparison and not as a crash.
json member(const json& team, const std::string& id) {
  for (const json& item : team["members"]) {
    if (item["id"] == id) return item;
  }
  return nullptr;
}

// Three members are expected: the owner, who must be listed first, Inès, who paired a device, and
// Hugo, who was added but never used his code and so has no session.
TEST(Team, ListsMembersWithTheirState) {
  TestService service;
  const std::string owner = service.new_owner("boss@b.fr");
  const auto [paired_id, paired_token] = service.new_field_user(owner, "Inès");
  const json waiting = service.call("POST", "/team/field-users", json{{"displayName", "Hugo"}}, owner).data();

  const json team = service.call("GET", "/team", std::nullopt, owner).data();
  ASSERT_EQ(team["members"].size(), 3u);
  EXPECT_EQ(team["members"][0]["role"], "ADMIN");
  EXPECT_EQ(member(team, paired_id)["hasActiveSession"], true);
  EXPECT_EQ(member(team, paired_id)["status"], "ACTIVE");
  EXPECT_EQ(member(team, waiting["userId"])["hasActiveSession"], false);
  EXPECT_EQ(member(team, waiting["userId"])["displayName"], "Hugo");
}

TEST(Team, ANewPairingCodeReplacesTheOldOne) {
  TestService service;
  const std::string owner = service.new_owner("boss@b.fr");
  const json added = service.call("POST", "/team/field-users", json{{"displayName", "Hugo"}}, owner).data();
  const std::string id = added["userId"];
  const Answer fresh = service.call("POST", "/team/" + id + "/pairing-code", json::object(), owner);
  ASSERT_EQ(fresh.status, 200);
  EXPECT_EQ(fresh.data()["userId"], id);
  // The kind has to be given here, because the same address also received a sign-in code and
  // last_code looks for that kind by default.
  EXPECT_EQ(service.last_code("boss@b.fr", "CODE_ACCES"), fresh.data()["code"]);
  // Two random draws can give the same code. The old one would then still pair a device, so the
  // 401 is checked only when the codes differ.
  if (fresh.data()["code"] != added["code"]) {
    EXPECT_EQ(service.call("POST", "/auth/pair", json{{"code", added["code"]}}).status, 401);
  }
  // Tried after the old code, which shows that the refused attempt did not use up the new one.
  EXPECT_EQ(service.call("POST", "/auth/pair", json{{"code", fresh.data()["code"]}}).status, 200);
}

TEST(Team, CuttingAccessEndsSessionsAndCodes) {
  TestService service;
  const std::string owner = service.new_owner("boss@b.fr");
  const auto [id, token] = service.new_field_user(owner, "Inès");
  // This code is left unredeemed on purpose, so that the test can check below that disabling also
  // cancels codes already handed out.
  const json unused = service.call("POST", "/team/" + id + "/pairing-code", json::object(), owner).data();

  EXPECT_EQ(service.call("POST", "/team/" + id + "/disable", json::object(), owner).status, 204);
  // Disabling twice gives the same 204: the call can be repeated without an error.
  EXPECT_EQ(service.call("POST", "/team/" + id + "/disable", json::object(), owner).status, 204);
  const json team = service.call("GET", "/team", std::nullopt, owner).data();
  EXPECT_EQ(member(team, id)["status"], "DISABLED");
  EXPECT_EQ(member(team, id)["hasActiveSession"], false);
  EXPECT_EQ(service.call("GET", "/me", std::nullopt, token).status, 401);
  EXPECT_EQ(service.call("POST", "/auth/pair", json{{"code", unused["code"]}}).status, 401);
  const Answer refused = service.call("POST", "/team/" + id + "/pairing-code", json::object(), owner);
  EXPECT_EQ(refused.status, 409);
  EXPECT_EQ(refused.error(), "ACCES_COUPE");
}

TEST(Team, OnlyTheOwnersOwnFieldUsers) {
  TestService service;
  const std::string owner = service.new_owner("boss@b.fr");
  const std::string stranger = service.new_owner("other@b.fr", "Autre");
  const auto [id, token] = service.new_field_user(owner, "Inès");
  const std::string owner_id = service.call("GET", "/me", std::nullopt, owner).data()["user"]["id"];

  // Another owner gets the same 404 as for an id that does not exist, so the answer does not tell
  // whether the id belongs to another team.
  EXPECT_EQ(service.call("POST", "/team/" + id + "/disable", json::object(), stranger).status, 404);
  EXPECT_EQ(service.call("POST", "/team/" + id + "/pairing-code", json::object(), stranger).status, 404);
  EXPECT_EQ(service.call("POST", "/team/unknown/disable", json::object(), owner).status, 404);
  EXPECT_EQ(service.call("GET", "/team", std::nullopt, stranger).data()["members"].size(), 1u);
  // The owner's own id is found but refused, hence a 409 with its own error code and not a 404.
  const Answer self = service.call("POST", "/team/" + owner_id + "/disable", json::object(), owner);
  EXPECT_EQ(self.status, 409);
  EXPECT_EQ(self.error(), "COMPTE_RESPONSABLE");
  EXPECT_EQ(service.call("POST", "/team/field-users", json{{"displayName", "X"}}, token).status, 403);
  // The field user's session still works, so the stranger's refused attempt to disable it changed
  // nothing.
  EXPECT_EQ(service.call("GET", "/me", std::nullopt, token).status, 200);
}

}  // namespace
}  // namespace ardoxa::testing
