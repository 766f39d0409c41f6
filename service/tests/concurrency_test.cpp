// Many clients at once: every write lands, every read succeeds.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "test_service.h"

namespace ardoxa::testing {
namespace {

// Runs 24 threads against one service, six for each of four owners, which add members, read and
// pair at the same time. Threads only count failures; the totals are checked once all have
// finished. Names are unique within an owner, so a lost or doubled write shows in the counts.
TEST(Concurrency, ParallelClientsLoseNoWrite) {
  TestService service;
  constexpr int kOwners = 4;
  constexpr int kThreadsPerOwner = 6;
  constexpr int kAddsPerThread = 10;
  std::vector<std::string> owners;
  for (int i = 0; i < kOwners; ++i) owners.push_back(service.new_owner("owner" + std::to_string(i) + "@b.fr"));

  // Atomic because all threads increment it.
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int o = 0; o < kOwners; ++o) {
    for (int t = 0; t < kThreadsPerOwner; ++t) {
      // o and t are captured by value: the loops change them while the threads run. The rest is
      // shared by reference and outlives the threads, which are joined below.
      threads.emplace_back([&, o, t] {
        for (int i = 0; i < kAddsPerThread; ++i) {
          const std::string name = "S" + std::to_string(t) + "-" + std::to_string(i);
          const Answer added = service.call("POST", "/team/field-users", json{{"displayName", name}}, owners[o]);
          if (added.status != 200) ++failures;
          if (service.call("GET", "/team", std::nullopt, owners[o]).status != 200) ++failures;
          if (service.call("GET", "/me", std::nullopt, owners[o]).status != 200) ++failures;
          // Pairs the members added at i = 0, 3, 6 and 9, so 4 of every 10.
          if (i % 3 == 0) {
            const Answer paired = service.call("POST", "/auth/pair", json{{"code", added.data().value("code", "")}});
            if (paired.status != 200) ++failures;
          }
        }
      });
    }
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures.load(), 0);

  for (const std::string& owner : owners) {
    const json team = service.call("GET", "/team", std::nullopt, owner).data();
    // The owner plus 6 × 10 added members: 61.
    ASSERT_EQ(team["members"].size(), 1u + kThreadsPerOwner * kAddsPerThread);
    std::set<std::string> names;
    int connected = 0;
    for (const json& member : team["members"]) {
      names.insert(member["displayName"].get<std::string>());
      // Adds 1 for a field user with a session. The role test leaves out the owner, who is signed
      // in too.
      connected += member["hasActiveSession"].get<bool>() && member["role"] == "FIELD";
    }
    EXPECT_EQ(names.size(), 1u + kThreadsPerOwner * kAddsPerThread) << "each member once";
    // Rounds 10 / 3 up: (10 + 2) / 3 = 4 for each thread, so 24 for each owner.
    EXPECT_EQ(connected, kThreadsPerOwner * ((kAddsPerThread + 2) / 3));
  }
}

}  // namespace
}  // namespace ardoxa::testing
