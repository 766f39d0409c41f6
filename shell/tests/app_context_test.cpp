/*
 * Tests the start-up pieces that come before a window: building the application context from
 * assets and a policy, running work on a separate thread, and choosing the profile folders. The
 * context tests go through build_app_context, whose result carries either a context or an error
 * text. The assets are small in-memory fixtures, so the outcome does not depend on the real web
 * build.
 */
#include "app/app_context.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include "app/context_thread.h"
#include "app/profile_dirs.h"
#include "fixture_assets.h"

namespace ardoxa {
namespace {

using testing::FixtureAssets;

// Names default-src because the builder refuses a policy without it, as a case below checks.
constexpr std::string_view kPolicy = "default-src 'self'; script-src 'self'";

TEST(AppContext, HoldsIdentityWindowPolicyAndAssets) {
  FixtureAssets files{{"index.html", "<!doctype html>"}, {"app.js", "export{}"}};
  AppContextResult result = build_app_context(files.entries(), kPolicy);
  ASSERT_NE(result.context, nullptr) << result.error;
  const AppContext& context = *result.context;
  EXPECT_EQ(context.identity.product_name, "Ardoxa");
  EXPECT_EQ(context.identity.version, "0.1.1");
  EXPECT_EQ(context.identity.package_name, "ardoxa-desktop");
  ASSERT_EQ(context.windows.size(), 1u);
  const WindowSettings& main = context.windows.front();
  EXPECT_EQ(main.label, "main");
  EXPECT_EQ(main.title, "Ardoxa");
  EXPECT_EQ(main.page, "index.html");
  EXPECT_EQ(std::pair(main.width, main.height), std::pair(1280, 800));
  EXPECT_EQ(std::pair(main.min_width, main.min_height), std::pair(1024, 700));
  EXPECT_TRUE(main.resizable && main.decorated);
  EXPECT_FALSE(main.fullscreen || main.maximized);
  EXPECT_EQ(context.policy, kPolicy);
  EXPECT_EQ(context.assets.size(), 2u);
}

TEST(AppContext, FailsWithAReasonOnBrokenBuildInputs) {
  FixtureAssets page{{"index.html", "<!doctype html>"}};
  FixtureAssets no_page{{"app.js", "export{}"}};
  FixtureAssets twice{{"index.html", "a"}, {"index.html", "b"}};
  // Each case breaks one input and leaves the other valid, so the reason found can come from that
  // defect alone.
  struct Case {
    std::span<const EmbeddedAsset> assets;
    std::string_view policy;
    const char* reason;
  };
  const Case cases[] = {
      {{}, kPolicy, "the asset table is empty"},
      {page.entries(), "", "the security policy is empty"},
      {page.entries(), "script-src 'self'", "no default-src"},
      {no_page.entries(), kPolicy, "\"index.html\""},
      {twice.entries(), kPolicy, "same key twice"},
  };
  for (const Case& c : cases) {
    const AppContextResult result = build_app_context(c.assets, c.policy);
    EXPECT_EQ(result.context, nullptr);
    // Looks for a fragment of the message, so the wording around it may change.
    EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
  }
}

TEST(ContextThread, RunsTheWorkOnAnotherThreadWithAnEightMebibyteStack) {
  const pthread_t caller = pthread_self();
  bool other_thread = false;
  std::size_t stack_size = 0;
  // The lambda writes to locals of this function, so the checks below rely on run_on_worker
  // returning after the work has ended.
  const std::string error = run_on_worker([&] {
    other_thread = pthread_equal(pthread_self(), caller) == 0;
    pthread_attr_t attributes;
    // Reads the attributes of the running thread itself, so the size is the one really in force.
    pthread_getattr_np(pthread_self(), &attributes);
    pthread_attr_getstacksize(&attributes, &stack_size);
    pthread_attr_destroy(&attributes);
  });
  EXPECT_EQ(error, "");
  EXPECT_TRUE(other_thread);
  EXPECT_GE(stack_size, kContextStackSize);
}

TEST(ProfileDirs, LiveUnderTheOverrideOrTheUserDataAndCacheHomes) {
  const ProfileDirs usual = profile_dirs("", "/home/u/.local/share", "/home/u/.cache");
  EXPECT_EQ(usual.data, "/home/u/.local/share/ardoxa");
  EXPECT_EQ(usual.cache, "/home/u/.cache/ardoxa");
  // An override replaces both homes, and its subfolders are "data" and "cache" instead of
  // "ardoxa".
  const ProfileDirs fresh = profile_dirs("/tmp/profile-1", "/home/u/.local/share", "/x");
  EXPECT_EQ(fresh.data, "/tmp/profile-1/data");
  EXPECT_EQ(fresh.cache, "/tmp/profile-1/cache");
}

}  // namespace
}  // namespace ardoxa
